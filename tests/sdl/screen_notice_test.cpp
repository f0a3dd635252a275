// The back end's on-screen notice: one message at a time, gone after its seconds.
#include "sdl/screen_notice.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenNotice, ShowsOneMessageForItsSeconds) {
  crewsdl::ScreenNotice notice;
  EXPECT_FALSE(notice.Advance(1.0f));
  notice.Show("first", 2.0f);
  EXPECT_FALSE(notice.Advance(1.5f));
  EXPECT_EQ(notice.Text(), "first");
  // A new message replaces the old one and gets its own time.
  notice.Show("second", 2.0f);
  EXPECT_FALSE(notice.Advance(1.5f));
  EXPECT_EQ(notice.Text(), "second");
  EXPECT_TRUE(notice.Advance(0.5f));
  EXPECT_EQ(notice.Text(), "");
  EXPECT_FALSE(notice.Advance(1.0f));
}

TEST(ScreenNotice, ALinkThatDidNotOpenShowsItsAddress) {
  const std::string url = "https://cleanupcrew.example/terms";
  const std::string text = crewsdl::LinkFailureNotice(url);
  EXPECT_NE(text.find(url), std::string::npos);
  EXPECT_NE(text.find("browser"), std::string::npos);
}

}  // namespace
