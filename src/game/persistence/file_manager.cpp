#include "game/persistence/file_manager.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "game/core/data_folder.h"
#include "platform/engine.h"
#include "platform/io/files.h"
#include "platform/io/json.h"
#include "platform/io/sha256.h"
#include "platform/log.h"

namespace {

using platform::Json;

// What the save file operations remember about one engine's save file (an engine context).
struct SaveBinding {
  // LoadData ran: the file's content is known, so a save may replace it.
  bool loaded = false;
  // An unusable save file could not be moved aside: it stays where it is and nothing is saved
  // over it until it can be.
  bool heldInPlace = false;
  // The text this run last wrote to the save file and flushed to disk. A save of the same text
  // while the file is there has nothing to add (many calls save a record that did not change,
  // and each durable write costs two flushes to the disk).
  std::string written;
};

SaveBinding& BindingOf(platform::Engine& engine) {
  return engine.Context<SaveBinding>();
}

std::string DigestOf(const GameData& record) {
  return FileManager::HashGenerator(platform::DumpPretty(ToJson(record)));
}

// True when something (a file, a folder, a link, dangling or not) is at path.
bool AnythingAt(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// --- keeping unusable files aside ------------------------------------------------------------

// A moved-aside save: its number (0 for the bare suffix) and its path.
struct KeptFile {
  std::uint64_t number = 0;
  std::string path;
};

// The moved-aside saves of path, oldest (lowest number) first. Names that do not follow the
// pattern (".corrupt", ".corrupt.<number>") are not ours to count or remove.
std::vector<KeptFile> KeptFiles(const std::string& folder, const std::string& path) {
  const std::string prefix =
      std::filesystem::path(path).filename().string() + FileManager::kKeptAsideSuffix;
  std::vector<KeptFile> kept;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    const std::string_view rest = std::string_view(name).substr(prefix.size());
    std::uint64_t number = 0;
    if (!rest.empty()) {
      const std::string_view digits = rest.substr(1);
      if (rest[0] != '.' || digits.empty() || digits.size() > 18 || digits[0] == '0') continue;
      const auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
      if (err != std::errc() || end != digits.data() + digits.size()) continue;
    }
    kept.push_back({number, platform::PathCombine(folder, name)});
  }
  std::sort(kept.begin(), kept.end(),
            [](const KeptFile& a, const KeptFile& b) { return a.number < b.number; });
  return kept;
}

// Moves an unusable save file out of the way under a name no earlier one has, then removes the
// oldest moved-aside files beyond kMaxKeptAside. Returns the new name, or "" when the file could
// not be moved (it is then left exactly as it was).
std::string KeepAside(platform::Engine& engine, const std::string& path) {
  const std::string& folder = DataFolderOf(engine);
  const std::vector<KeptFile> before = KeptFiles(folder, path);
  std::string suffix = FileManager::kKeptAsideSuffix;
  if (!before.empty()) suffix += "." + std::to_string(before.back().number + 1);
  const std::string kept = platform::MoveAside(path, suffix);
  if (kept.empty()) return kept;
  std::vector<KeptFile> now = KeptFiles(folder, path);
  for (std::size_t i = 0; i + FileManager::kMaxKeptAside < now.size(); ++i) {
    if (now[i].path == kept) continue;
    std::error_code ec;
    std::filesystem::remove(now[i].path, ec);
    if (ec)
      engine.GetLog().Warning("An old unusable save file could not be removed: " + now[i].path);
  }
  return kept;
}

// --- reading ---------------------------------------------------------------------------------

// Why doc breaks the save's list and record limits, or "" when it does not.
std::string BeyondSaveLimits(const Json& doc) {
  std::vector<const Json*> pending{&doc};
  while (!pending.empty()) {
    const Json& value = *pending.back();
    pending.pop_back();
    if (value.is_array() && value.size() > FileManager::kMaxListEntries) {
      return "a list holds " + std::to_string(value.size()) + " entries, more than the " +
             std::to_string(FileManager::kMaxListEntries) + " allowed";
    }
    if (value.is_object() && value.size() > FileManager::kMaxRecordMembers) {
      return "a record holds " + std::to_string(value.size()) + " members, more than the " +
             std::to_string(FileManager::kMaxRecordMembers) + " allowed";
    }
    for (const Json& child : value) {
      if (child.is_structured()) pending.push_back(&child);
    }
  }
  return {};
}

// The save file's document, or nothing with fault saying why it cannot be used.
std::optional<Json> ReadSave(platform::Engine& engine, const std::string& path,
                             std::string& fault) {
  // The name is fixed, but the file itself could be a link leading out of the data folder.
  if (!platform::IsInsideFolder(DataFolderOf(engine), path)) {
    fault = "it is a link that leads out of the data folder, refused unread";
    return std::nullopt;
  }
  const platform::JsonLimits limits{.maxBytes = FileManager::kMaxSaveBytes,
                                    .maxDepth = FileManager::kMaxSaveDepth};
  std::optional<Json> doc = platform::ReadJsonFile(path, &fault, limits);  // size checked first
  if (!doc) return doc;
  if (!doc->is_object()) {
    fault = "it does not hold a JSON object";
    return std::nullopt;
  }
  fault = BeyondSaveLimits(*doc);
  if (!fault.empty()) return std::nullopt;
  return doc;
}

// A save file that cannot be used: kept aside and a new game started (and saved), or, when it
// cannot be moved, left in place with saves held back.
void RejectUnusable(platform::Engine& engine, const std::string& path, const std::string& fault) {
  platform::Log& log = engine.GetLog();
  const std::string kept = KeepAside(engine, path);
  GameData::StartNew(engine);
  if (kept.empty()) {
    BindingOf(engine).heldInPlace = true;
    log.Error("The save file is unusable (" + fault +
              ") and could not be moved aside; it is left in place untouched, a new game starts, "
              "and no save replaces the file while it cannot be moved");
    return;
  }
  log.Error("The save file is unusable (" + fault + "); it is kept as " + kept +
            ", and a new game starts");
  log.Info("New Game Creation Successful --> " + path);
  FileManager::SaveData(engine);
}

// A save file whose digest does not match: kept aside and replaced by a new game, or, when it
// cannot be moved, left in place with saves held back.
void RejectTampered(platform::Engine& engine, const std::string& path) {
  platform::Log& log = engine.GetLog();
  const std::string kept = KeepAside(engine, path);
  GameData::StartNew(engine);
  if (kept.empty()) {
    BindingOf(engine).heldInPlace = true;
    log.Error(
        "The rejected save file could not be moved aside; it is left in place untouched, "
        "and no save replaces it while it cannot be moved");
  } else {
    FileManager::SaveData(engine);
    log.Info("The rejected save file is kept as " + kept);
  }
  log.Warning("Save file modification detected, Resetting your progress !");
}

// Before a save while an unusable file is held in place: true once it is out of the way.
bool ReleaseHeldFile(platform::Engine& engine, const std::string& path) {
  SaveBinding& binding = BindingOf(engine);
  if (!binding.heldInPlace) return true;
  if (!AnythingAt(path)) {  // removed by hand meanwhile: nothing left to protect
    binding.heldInPlace = false;
    return true;
  }
  const std::string kept = KeepAside(engine, path);
  if (kept.empty()) {
    engine.GetLog().Error(
        "Save skipped: the refused save file still cannot be moved aside, and it is not saved "
        "over");
    return false;
  }
  binding.heldInPlace = false;
  engine.GetLog().Info("The refused save file is now kept as " + kept);
  return true;
}

}  // namespace

std::string FileManager::GetSavePath(platform::Engine& engine) {
  const std::string path = platform::PathCombine(DataFolderOf(engine), kSaveFileName);
  engine.GetLog().Info("Save path: " + path);
  return path;
}

GameData FileManager::SaveObjectCreator(platform::Engine& engine) {
  const GameData* live = GameData::Find(engine);
  if (live == nullptr) return GameData(0, 0, 1, SharedList<StoreProduct>());
  return GameData(live->Money, live->Stars, live->GameLevel, live->Mops);
}

std::string FileManager::SaveObjectJSON(platform::Engine& engine) {
  return platform::DumpPretty(ToJson(SaveObjectCreator(engine)));
}

std::string FileManager::HashGenerator(std::string_view saveContent) {
  return platform::Sha256Hex(saveContent);
}

void FileManager::SaveData(platform::Engine& engine) {
  platform::Log& log = engine.GetLog();
  GameData* live = GameData::Find(engine);
  if (live == nullptr) {
    log.Error("Save skipped: there is no game record");
    return;
  }
  if (!BindingOf(engine).loaded) {
    log.Error("Save skipped: the save file has not been loaded yet, and a save would replace it");
    return;
  }
  live->hashData = HashGenerator(SaveObjectJSON(engine));
  const std::string text = platform::DumpPretty(ToJson(*live));
  const std::string path = GetSavePath(engine);
  if (!ReleaseHeldFile(engine, path)) return;
  SaveBinding& binding = BindingOf(engine);
  if (!binding.written.empty() && text == binding.written && platform::FileExists(path)) return;
  if (const platform::IoResult result = platform::WriteFileAtomic(path, text); !result) {
    binding.written.clear();
    // The atomic write leaves whatever was there before as it was.
    log.Error((platform::FileExists(path) ? "Save failed, the previous save file is kept: "
                                          : "Save failed, no save file was written: ") +
              result.error);
    return;
  }
  binding.written = text;
}

void FileManager::LoadData(platform::Engine& engine) {
  SaveBinding& binding = BindingOf(engine);
  binding.loaded = true;
  binding.heldInPlace = false;  // decided afresh from the file as it is now
  binding.written.clear();      // what the file holds is read below, not known from a save
  GameData& record = GameData::Instance(engine);
  const std::string path = GetSavePath(engine);
  // Saves cut short by a crash leave their temporary files behind; the save itself is whole.
  platform::RemoveStaleTemporaries(path);

  if (!platform::FileExists(path)) {
    engine.GetLog().Info("New Game Creation Successful --> " + path);
    SaveData(engine);
    return;
  }
  std::string fault;
  const std::optional<Json> doc = ReadSave(engine, path, fault);
  if (!doc) {
    RejectUnusable(engine, path, fault);
    return;
  }
  ReadJson(*doc, record);
  if (DigestOf(SaveObjectCreator(engine)) != record.hashData) RejectTampered(engine, path);
  engine.GetLog().Info("Game Load Successful --> " + path);
}

void FileManager::ClearData(platform::Engine& engine) {
  const std::string path = GetSavePath(engine);
  if (BindingOf(engine).heldInPlace) {
    engine.GetLog().Warning("The unusable save file is not deleted: it could not be moved aside");
    return;
  }
  BindingOf(engine).written.clear();
  if (platform::FileExists(path)) platform::DeleteFile(path);
}
