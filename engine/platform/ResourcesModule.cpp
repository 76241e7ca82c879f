/*
 * Turns a resource name into a file below the data root and reads it whole. Resolve checks the
 * name, tries it exactly and then searches its folder for a file with that stem; ReadFile loads
 * the result, and LoadText and LoadBytes shape it. Nothing is cached, so each load goes to the
 * disk again.
 */
#include "engine/platform/ResourcesModule.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace engine {
namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Expects a normalised path, where ".." survives only at the front: "a/../b" has become "b" and
// passes, while "a/../../b" has become "../b" and is refused. The test is on the text alone and
// does not resolve symbolic links.
bool StaysInside(const std::filesystem::path& relative) {
    if (relative.empty() || relative.has_root_path()) return false;
    return std::none_of(relative.begin(), relative.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::vector<std::filesystem::path> Candidates(const std::filesystem::path& folder, const std::filesystem::path& stem) {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    // With the error code, a folder that is missing or cannot be opened gives an empty loop
    // instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::filesystem::path& path = entry.path();
        // Only the last suffix is cut: "Coins" matches "Coins.json" but not "Coins.old.json",
        // whose stem is "Coins.old".
        if (path.stem() == stem && path.has_extension() && IsFile(path)) found.push_back(path);
    }
    // Directory order is unspecified; sorting makes the choice among several matches repeatable.
    std::sort(found.begin(), found.end());
    return found;
}
}  // namespace

ResourcesModule::ResourcesModule(std::filesystem::path dataRoot) : dataRoot_(std::move(dataRoot)) {}

std::optional<std::filesystem::path> ResourcesModule::Resolve(std::string_view name) const {
    const std::filesystem::path relative = std::filesystem::path(name).lexically_normal();
    if (!StaysInside(relative)) {
        Log::Error("Resources: refused \"{}\": a resource name is a relative path inside the data folder", name);
        return std::nullopt;
    }
    const std::filesystem::path exact = dataRoot_ / relative;
    if (IsFile(exact)) return exact;

    const std::vector<std::filesystem::path> found = Candidates(exact.parent_path(), relative.filename());
    if (found.empty()) {
        Log::Error("Resources: no resource \"{}\" under {}", name, dataRoot_.string());
        return std::nullopt;
    }
    if (found.size() > 1) {
        Log::Warning("Resources: \"{}\" matches {} files; using {}", name, found.size(), found.front().string());
    }
    return found.front();
}

std::optional<std::string> ResourcesModule::LoadText(std::string_view name) const {
    std::optional<std::string> text = ReadFile(name);
    if (text && text->starts_with(kByteOrderMark)) text->erase(0, kByteOrderMark.size());
    return text;
}

std::optional<std::vector<std::uint8_t>> ResourcesModule::LoadBytes(std::string_view name) const {
    std::optional<std::string> bytes = ReadFile(name);
    if (!bytes) return std::nullopt;
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

std::optional<std::string> ResourcesModule::ReadFile(std::string_view name) const {
    const std::optional<std::filesystem::path> path = Resolve(name);
    if (!path) return std::nullopt;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(*path, error);
    std::string content(error ? 0 : size, '\0');
    std::ifstream file(*path, std::ios::binary);
    // A file that shrank since its size was taken fails here rather than returning padding; an
    // empty file reads zero bytes and succeeds.
    if (error || !file.read(content.data(), static_cast<std::streamsize>(content.size()))) {
        Log::Error("Resources: could not read {}", path->string());
        return std::nullopt;
    }
    return content;
}

}  // namespace engine
