// Registers one component class's operations and fields in the call registry under
// "Class.Name", reaching the component through its static instance at every call, so that a
// call made while there is none fails with "no Class" rather than touching a dead object.
//
//   ComponentCalls<SudokuManager> board(registry, "SudokuManager", [] { return
//   SudokuManager::intance; }); board.Op("PencilClick", &SudokuManager::PencilClick);
//   board.Field("PencilOn", &SudokuManager::PencilOn);
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/CallRegistry.h"

template <class T>
class ComponentCalls {
  public:
    using Instance = T* (*)();
    ComponentCalls(CallRegistry& registry, std::string className, Instance instance)
        : registry_(registry), class_(std::move(className)), instance_(instance) {}

    // An operation with no argument and no answer.
    void Op(const std::string& name, void (T::*op)()) {
        Call(name, 0, 0, [op](T& c, CallArgs&) -> CallAnswer {
            (c.*op)();
            return std::nullopt;
        });
    }
    // An operation taking one integer.
    void OpInt(const std::string& name, void (T::*op)(int32_t)) {
        Call(name, 1, 1, [op](T& c, CallArgs& a) -> CallAnswer {
            if (auto v = a.Int(0)) (c.*op)(*v);
            return std::nullopt;
        });
    }
    // Any operation: `fn` reads its arguments and may answer.
    void Call(const std::string& name, size_t minArgs, size_t maxArgs,
              std::function<CallAnswer(T&, CallArgs&)> fn) {
        Instance instance = instance_;
        std::string missing = "no " + class_;
        registry_.Register(class_ + "." + name, minArgs, maxArgs,
                           [instance, missing, fn](CallArgs& a) -> CallAnswer {
                               T* c = instance();
                               if (!c) {
                                   a.Fail(missing);
                                   return std::nullopt;
                               }
                               return fn(*c, a);
                           });
    }
    // A field: read with no argument, written with one (bool, int, float or text).
    template <class V>
    void Field(const std::string& name, V T::*field) {
        Call(name, 0, 1, [field](T& c, CallArgs& a) -> CallAnswer {
            if (a.size() == 0) {
                if constexpr (std::is_same_v<V, std::string>)
                    return c.*field;
                else
                    return ValueText(c.*field);
            }
            if constexpr (std::is_same_v<V, bool>) {
                if (auto v = a.Bool(0)) c.*field = *v;
            } else if constexpr (std::is_same_v<V, float>) {
                if (auto v = a.Float(0)) c.*field = *v;
            } else if constexpr (std::is_same_v<V, std::string>) {
                if (auto v = a.Text(0)) c.*field = *v;
            } else {
                if (auto v = a.Int(0)) c.*field = *v;
            }
            return std::nullopt;
        });
    }

  private:
    CallRegistry& registry_;
    std::string class_;
    Instance instance_;
};
