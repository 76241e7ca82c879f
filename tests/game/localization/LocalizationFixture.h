#pragma once

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/ResourcesModule.h"
#include "engine/platform/SettingsModule.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/prefab/EngineComponents.h"
#include "game/localization/LocalizationComponents.h"
#include "game/localization/LocalizationManager.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace game::test {

// A runtime with settings in memory, audio on the null backend, the data-driven component
// types and a data root of its own holding a small localization text (write another before
// the first lookup to replace it: the tables are read on first use).
class LocalizationTest : public ::testing::Test {
protected:
    static constexpr const char* kText =
        "\"key\",\"english\",\"farsi\"\n"
        "\"greeting\",\"Hello\",\"سلام\"\n"
        "\"score\",\"Score # of #\",\"امتیاز # از #\"\n"
        "\"two_lines\",\"First@Second\",\"اول@دوم\"\n"
        "\"english_only\",\"Only in English\",\"\"\n";

    LocalizationTest() {
        runtime_.AddModule(std::make_unique<engine::SettingsModule>(std::make_unique<engine::MemorySettingsStore>()));
        runtime_.AddModule(std::make_unique<engine::ResourcesModule>(root()));
        runtime_.AddModule(std::make_unique<engine::AudioSystem>(engine::AudioOutput::Null));
        auto& registry = runtime_.AddModule(std::make_unique<engine::ComponentRegistry>());
        engine::RegisterEngineComponents(registry);
        RegisterLocalizationComponents(registry);
        WriteText(kText);
    }

    std::filesystem::path root() const { return folder_.path() / "data"; }

    void Write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path path = root() / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    void WriteText(const std::string& text) const { Write("Localization/Localization.txt", text); }

    LocalizationManager& MakeManager(const std::string& name = "Services") {
        return engine::GameObject::Create(name).AddComponent<LocalizationManager>();
    }

    void Frame() { runtime_.Frame(1.0f / 60.0f); }

    engine::test::TempFolder folder_;
    engine::Runtime runtime_;
};

}  // namespace game::test
