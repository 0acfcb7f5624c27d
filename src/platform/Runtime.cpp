#include "platform/Runtime.h"

#include "platform/Animator.h"
#include "platform/ILog.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"

Runtime* Runtime::current_ = nullptr;

Runtime::Runtime(Services s)
    : services(s),
      scheduler_(std::make_unique<Scheduler>(clock)),
      animator_(std::make_unique<Animator>()),
      input_(std::make_unique<Input>()) {
    current_ = this;
    scene_ = std::make_unique<Scene>();
    scene_->SetOwners(scheduler_.get(), animator_.get());
}

Runtime::~Runtime() {
    // Components hear OnDestroy while the scheduler still exists; then the sequences' frames
    // are freed without being resumed.
    scene_.reset();
    animator_.reset();
    scheduler_.reset();
    if (current_ == this) current_ = nullptr;
}

void Runtime::Frame(Micros realDelta) {
    clock.Advance(realDelta);
    scene_->RunStarts();
    scene_->RunUpdates();
    scheduler_->Tick();
    animator_->Tick(clock.GameDelta());
    scene_->FlushDestroyed();
    input_->EndFrame();
}

void Runtime::Log(std::string_view line) {
    if (services.log) services.log->Line(line);
}
