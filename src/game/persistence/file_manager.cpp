#include "game/persistence/file_manager.h"

#include <memory>
#include <utility>

#include "platform/io/files.h"
#include "platform/io/json.h"
#include "platform/io/sha256.h"
#include "platform/log.h"

namespace {

struct Binding {
  std::string folder;
  platform::Log* log = nullptr;
};

Binding& Bound() {
  static Binding binding;
  return binding;
}

platform::Log& CurrentLog() {
  if (Bound().log != nullptr) return *Bound().log;
  static platform::Log fallback;  // before any engine is bound: lines still reach stderr
  return fallback;
}

std::string DigestOf(const GameData& record) {
  return FileManager::HashGenerator(platform::DumpPretty(ToJson(record)));
}

// A new default record becomes the live one (the old one is let go first, as in a reset).
void StartNewRecord() {
  GameData::Instance = nullptr;
  GameData::Instance = std::make_shared<GameData>();
}

// Moves an unusable save file out of the way so that nothing ever overwrites it.
std::string KeepAside(const std::string& path) {
  return platform::MoveAside(path, FileManager::kKeptAsideSuffix);
}

}  // namespace

std::string FileManager::GetSavePath() {
  const std::string path = platform::PathCombine(DataFolder(), kSaveFileName);
  CurrentLog().Info("Save path: " + path);
  return path;
}

GameData FileManager::SaveObjectCreator() {
  if (!GameData::Instance) return GameData(0, 0, 1, SharedList<StoreProduct>());
  const GameData& live = *GameData::Instance;
  return GameData(live.Money, live.Stars, live.GameLevel, live.Mops);
}

std::string FileManager::SaveObjectJSON() {
  return platform::DumpPretty(ToJson(SaveObjectCreator()));
}

std::string FileManager::HashGenerator(std::string_view saveContent) {
  return platform::Sha256Hex(saveContent);
}

void FileManager::SaveData() {
  if (!GameData::Instance) {
    CurrentLog().Error("Save skipped: there is no game record");
    return;
  }
  GameData::Instance->hashData = HashGenerator(SaveObjectJSON());
  const std::string text = platform::DumpPretty(ToJson(*GameData::Instance));
  const std::string path = GetSavePath();
  if (const platform::IoResult result = platform::WriteFileAtomic(path, text); !result) {
    CurrentLog().Error("Save failed, the previous save file is kept: " + result.error);
  }
}

void FileManager::LoadData() {
  if (!GameData::Instance) GameData::Instance = std::make_shared<GameData>();
  const std::string path = GetSavePath();
  // Saves cut short by a crash leave their temporary files behind; the save itself is whole.
  platform::RemoveStaleTemporaries(path);

  if (platform::FileExists(path)) {
    // The name is fixed, but the file itself could be a link leading out of the data folder.
    std::optional<std::string> text;
    if (platform::IsInsideFolder(DataFolder(), path)) text = platform::ReadAllText(path);
    std::string fault = "it cannot be read";
    std::optional<platform::Json> json;
    if (text) {
      json = platform::ParseJson(*text, &fault);
      // The parser quotes the bytes it stopped at; they are the file's, not fit for the log.
      if (const auto quote = fault.find("; last read"); quote != std::string::npos)
        fault.resize(quote);
    }
    if (json && !json->is_object()) {
      fault = "it does not hold a JSON object";
      json.reset();
    }
    if (json) {
      ReadJson(*json, *GameData::Instance);
      if (DigestOf(SaveObjectCreator()) != GameData::Instance->hashData) {
        const std::string kept = KeepAside(path);
        StartNewRecord();
        platform::DeleteFile(path);
        SaveData();
        if (!kept.empty()) CurrentLog().Info("The rejected save file is kept as " + kept);
        CurrentLog().Warning("Save file modification detected, Resetting your progress !");
      }
      CurrentLog().Info("Game Load Successful --> " + path);
      return;
    }
    const std::string kept = KeepAside(path);
    CurrentLog().Error(
        "The save file is unusable (" + fault + "); " +
        (kept.empty() ? std::string("it could not be moved aside") : "it is kept as " + kept) +
        ", and a new game starts");
    StartNewRecord();
  }

  CurrentLog().Info("New Game Creation Successful --> " + path);
  SaveData();
}

void FileManager::ClearData() {
  const std::string path = GetSavePath();
  if (platform::FileExists(path)) platform::DeleteFile(path);
}

void FileManager::Use(std::string dataFolder, platform::Log* log) {
  Bound().folder = std::move(dataFolder);
  Bound().log = log;
}

void FileManager::ReleaseLog(const platform::Log* log) {
  if (Bound().log == log) Bound().log = nullptr;
}

const std::string& FileManager::DataFolder() {
  if (Bound().folder.empty()) Bound().folder = platform::ResolveDataFolder("");
  return Bound().folder;
}

void FileManager::ResetForTests() {
  Bound() = Binding{};
}
