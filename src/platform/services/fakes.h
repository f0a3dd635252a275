// Recording, scriptable stand-ins for the outside services, for tests and headless runs: one
// include for all of them. Scripted answers go through the MainThreadQueue given to a fake
// (delivered at its next Drain), or run at once when there is none. A fake must outlive the
// drains of its queue.
#pragma once

#include "platform/services/fake_ad_network.h"
#include "platform/services/fake_analytics.h"
#include "platform/services/fake_android_bridge.h"
#include "platform/services/fake_mediation.h"
#include "platform/services/fake_push.h"
#include "platform/services/fake_support.h"
