#pragma once

#include "engine/core/Runtime.h"
#include "engine/core/ServiceRegistry.h"

namespace engine {

// The current runtime's service registry, in the familiar static style:
//   void Awake() override { engine::Services::Register<IShop>(*this); }
//   if (auto shop = engine::Services::Get<IShop>()) shop->ShowShopPanelWithNavigation(...);
class Services {
public:
    template <class I, class T>
    static void Register(T& service) {
        Runtime::Current().services().Register<I>(service);
    }
    template <class I, class T>
    static void Unregister(T& service) {
        if (Runtime* runtime = Runtime::TryCurrent()) runtime->services().Unregister<I>(service);
    }
    template <class I>
    static Ref<I> Get() {
        return Runtime::Current().services().Get<I>();
    }
    template <class I>
    static Ref<I> Find() {
        return Runtime::Current().services().Find<I>();
    }
};

}  // namespace engine
