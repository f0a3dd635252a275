/*
 * Runs the countdown and ends the hunt when it reaches zero. With no hunt in the scene the time
 * still runs down.
 */
#include "game/minigame/timer.h"

#include <cmath>
#include <cstdio>

#include "game/minigame/game_manager_fh.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/time/time.h"
#include "platform/ui/text.h"

std::string Timer::Format(float seconds) {
  // Written as a negation so that NaN also gives 0:00.
  if (!(seconds > 0.0f)) return "0:00";
  // Far beyond any countdown; keeps the figure within range.
  const long long whole = static_cast<long long>(std::ceil(std::fmin(seconds, 1.0e9f)));
  // Rounded up, 59.2 seconds reads 1:00 and 0.3 reads 0:01, so 0:00 appears only once nothing is
  // left.
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
  return text;
}

void Timer::Update() {
  platform::Engine& engine = GetEngine();
  const GameManagerFH* hunt = GameManagerFH::Find(engine);
  // Nothing counts before the hunt has started, when it cannot start, or once its last item was
  // found.
  if (hunt != nullptr && !hunt->CountdownRunning()) {
    if (m_TimerText) m_TimerText->text = Format(m_ReverceTimeInSeconds);
    return;
  }
  if (m_ReverceTimeInSeconds > 0.0f) {
    if (m_TimerText) m_TimerText->text = Format(m_ReverceTimeInSeconds);
    m_ReverceTimeInSeconds -= engine.GetTime().deltaTime;
    return;
  }
  if (GameManagerFH* over = GameManagerFH::Instance(engine);
      over != nullptr && over->m_Status == GameManagerFH::Status::Playing) {
    // The status is set first because CheckStatus acts on it; a hunt already won is left as it is.
    over->m_Status = GameManagerFH::Status::TimeUp;
    over->CheckStatus();
  }
  m_ReverceTimeInSeconds = 0.0f;
  if (m_TimerText) m_TimerText->text = "0:00";
  // Switched off so that the end is handled once.
  SetEnabled(false);
}

void Timer::Describe(platform::ClassBuilder<Timer>& b) {
  b.Field("m_TimerText", &Timer::m_TimerText)
      .Field("m_ReverceTimeInSeconds", &Timer::m_ReverceTimeInSeconds, {0.0, 86400.0});
}
