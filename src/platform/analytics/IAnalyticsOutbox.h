// The reports waiting to be sent: the sink the game's reports go into, and what the sender
// takes from it. Implementations are safe to use from the main thread and one worker at once.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/analytics/IEventSink.h"

class IAnalyticsOutbox : public IEventSink {
  public:
    // A stored report: its unique id and its JSON text
    // {"id","time" (ms since 1970 UTC),"service","kind","name","properties"}.
    struct Stored {
        std::string id;
        std::string json;
    };

    virtual std::vector<Stored> Oldest(size_t max) const = 0;      // oldest first
    virtual void Remove(const std::vector<std::string>& ids) = 0;  // ids no longer there: ignored
    virtual void Clear() = 0;
    virtual size_t Count() const = 0;
};
