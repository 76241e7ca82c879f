#pragma once

#include "engine/core/RuntimeModule.h"
#include "game/table/IAds.h"
#include "game/table/IDeviceServices.h"
#include "game/table/IGeneralPopups.h"
#include "game/table/IMainInterface.h"
#include "game/table/INetworkClock.h"
#include "game/table/ISavedGame.h"
#include "game/table/ISoundEffects.h"

#include <cassert>
#include <memory>

namespace game {

// The outside subsystems that the table reaches through static calls (popups, ads, sound,
// the network clock, the saver, the main interface, the device). Each starts as a stand-in
// that logs what it is asked; the subsystem's own issue installs the real one with its
// setter, and tests install fakes the same way.
class TableServices final : public engine::RuntimeModule {
public:
    TableServices();
    ~TableServices() override;

    // The current runtime's services; installs the stand-ins on first use. That first use
    // must not come from inside a module's hook (a physics callback, say), where adding a
    // module would upset the runtime's walk of them: the game scene's builder installs it.
    static TableServices& Current();

    IGeneralPopups& popups() { return *popups_; }
    IAds& ads() { return *ads_; }
    ISoundEffects& sound() { return *sound_; }
    INetworkClock& clock() { return *clock_; }
    ISavedGame& savedGame() { return *savedGame_; }
    IMainInterface& mainInterface() { return *mainInterface_; }
    IDeviceServices& device() { return *device_; }

    void SetPopups(std::unique_ptr<IGeneralPopups> popups) { popups_ = Checked(std::move(popups)); }
    void SetAds(std::unique_ptr<IAds> ads) { ads_ = Checked(std::move(ads)); }
    void SetSound(std::unique_ptr<ISoundEffects> sound) { sound_ = Checked(std::move(sound)); }
    void SetClock(std::unique_ptr<INetworkClock> clock) { clock_ = Checked(std::move(clock)); }
    void SetSavedGame(std::unique_ptr<ISavedGame> savedGame) { savedGame_ = Checked(std::move(savedGame)); }
    void SetMainInterface(std::unique_ptr<IMainInterface> mainInterface) {
        mainInterface_ = Checked(std::move(mainInterface));
    }
    void SetDevice(std::unique_ptr<IDeviceServices> device) { device_ = Checked(std::move(device)); }

private:
    template <class T>
    static std::unique_ptr<T> Checked(std::unique_ptr<T> service) {
        assert(service && "a table service cannot be removed, only replaced");
        return service;
    }

    std::unique_ptr<IGeneralPopups> popups_;
    std::unique_ptr<IAds> ads_;
    std::unique_ptr<ISoundEffects> sound_;
    std::unique_ptr<INetworkClock> clock_;
    std::unique_ptr<ISavedGame> savedGame_;
    std::unique_ptr<IMainInterface> mainInterface_;
    std::unique_ptr<IDeviceServices> device_;
};

}  // namespace game
