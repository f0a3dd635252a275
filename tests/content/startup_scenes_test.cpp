// The first scene of the build holds the run's persistent controllers: the data manager and the
// sound manager with its three sources, every named clip and the two music tracks.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/content_world.h"
#include "game/app/sound_manager.h"
#include "game/persistence/data_manager.h"
#include "platform/audio/audio_source.h"

namespace {

// Checks how the first scene is wired, not how it behaves: the scene is loaded, its single
// SoundManager is taken out, and the references it holds are compared directly. The test ticks no
// frames and plays no sound itself.
class StartupScenes : public contenttest::ShippedWorld {};

TEST_F(StartupScenes, TheConsentSceneCarriesTheSoundManagerWithEveryClip) {
  Load("Consent");
  // The count is exact, so a second copy in the scene fails as surely as a missing one.
  EXPECT_EQ(All<DataManager>().size(), 1u);
  const auto managers = All<SoundManager>();
  ASSERT_EQ(managers.size(), 1u);
  const SoundManager& sm = *managers[0];
  // Three distinct sources; the music one loops.
  ASSERT_TRUE(sm.musicSource && sm.sfxSource && sm.sfxSourceLoop);
  // A set keeps equal pointers once: if two of the fields named the same source, the size would be
  // 2, not 3.
  EXPECT_EQ((std::set<const platform::AudioSource*>{sm.musicSource.Get(), sm.sfxSource.Get(),
                                                    sm.sfxSourceLoop.Get()})
                .size(),
            3u);
  EXPECT_TRUE(sm.musicSource->loop);
  EXPECT_TRUE(sm.sfxSourceLoop->loop);
  // Fatal on a wrong size, because both tracks are indexed next.
  ASSERT_EQ(sm.Bgs.size(), 2u);
  EXPECT_NE(sm.Bgs[0], sm.Bgs[1]);
  // Each clip is paired with its field's name so that a failure says which one is missing.
  const std::vector<std::pair<const char*, const platform::AudioClip*>> clips{
      {"click", sm.click},
      {"buy", sm.buy},
      {"panelPop", sm.panelPop},
      {"missionAppear", sm.missionAppear},
      {"pickTool", sm.pickTool},
      {"taskappear", sm.taskappear},
      {"taskComplete", sm.taskComplete},
      {"missionPop", sm.missionPop},
      {"missionComplete", sm.missionComplete},
      {"missionFail", sm.missionFail},
      {"computerOnOff", sm.computerOnOff},
      {"HiddenCollect", sm.HiddenCollect},
      {"mopping", sm.mopping},
      {"washMop", sm.washMop},
      {"sponging", sm.sponging},
      {"washSponge", sm.washSponge},
      {"collectTrash", sm.collectTrash},
      {"changeWater", sm.changeWater},
      {"deadPacking", sm.deadPacking},
      {"dropDead", sm.dropDead},
      {"washer", sm.washer}};
  std::set<const platform::AudioClip*> distinct;
  // A single missing clip still takes a place in the set as null, so the null check finds it. The
  // size check finds two fields sharing one clip.
  for (const auto& [name, clip] : clips) {
    EXPECT_NE(clip, nullptr) << name;
    distinct.insert(clip);
  }
  EXPECT_EQ(distinct.size(), clips.size()) << "each effect has a sound of its own";
}

}  // namespace
