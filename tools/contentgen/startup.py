"""The consent scene (build index 0, where the run's persistent controllers live) and the splash
scene."""

from . import ui as U
from .node import Call, Node

RED = [0.85, 0.15, 0.12, 1]
BACK = [0.08, 0.09, 0.11, 1]

SOUND_CLIPS = {
    "click": "click", "buy": "buy", "panelPop": "panel_pop", "missionAppear": "mission_appear",
    "pickTool": "pick_tool", "taskappear": "task_appear", "taskComplete": "task_complete",
    "missionPop": "mission_pop", "missionComplete": "mission_complete",
    "missionFail": "mission_fail", "computerOnOff": "computer_on_off",
    "HiddenCollect": "hidden_collect", "mopping": "mopping", "washMop": "wash_mop",
    "sponging": "sponging", "washSponge": "wash_sponge", "collectTrash": "collect_trash",
    "changeWater": "change_water", "deadPacking": "dead_packing", "dropDead": "drop_dead",
    "washer": "washer",
}
MUSIC = ["music_night_shift", "music_clean_sweep"]


def camera(color):
    return Node("Main Camera", tag="MainCamera", pos=[0, 1, -10],
                comps=[{"type": "Camera", "backgroundColor": color}])


def sound_manager():
    music = Node("Music", comps=[{"type": "AudioSource", "loop": True, "volume": 0.45}])
    sfx = Node("Effects", comps=[{"type": "AudioSource", "volume": 0.9}])
    loop = Node("EffectLoop", comps=[{"type": "AudioSource", "loop": True, "volume": 0.7}])
    sm = Node("SoundManager", children=[music, sfx, loop])
    sm.comps.append({"type": "SoundManager", "musicSource": music.ref("AudioSource"),
                     "sfxSource": sfx.ref("AudioSource"),
                     "sfxSourceLoop": loop.ref("AudioSource"), "Bgs": MUSIC, **SOUND_CLIPS})
    return sm


def analytics():
    # The wrapper keeps its object for the whole run, so push messages are received in every
    # scene; the permission request asks once per install.
    return Node("FbAnalytics", comps=[{"type": "FbAnalytics", "IsLogEnabled": True},
                                      {"type": "FCM"}, {"type": "NotificationPermissionRequest"}])


def ad_controllers():
    """The two ad controllers. Their unit ids, the mediation key and the test mode come from the
    settings ("ads"), not from here; the primary controller's loading panel sits above every
    other canvas and stays hidden until one of its full-screen flows runs."""
    loading = Node("AdLoadingCanvas", active=False, comps=[
        {"type": "RectTransform"},
        {"type": "Canvas", "referenceResolution": [1920, 1080], "sortingOrder": 100}])
    loading.add(U.fill_all("Background", [U.image([0, 0, 0, 0.75])]))
    text = loading.add(U.label("LoadingText", "Please Wait Loading Ads...", "center", (1200, 120),
                               (0, 0), 56, U.WHITE, bold=True))
    primary = Node("GoogleAdMobController", children=[loading])
    primary.comps.append({"type": "GoogleAdMobController", "LoadingCanvas": loading.ref("Canvas"),
                          "LoadingText": text.ref("Text")})
    mediation = Node("Max_AdController", comps=[{"type": "Max_AdController"}])
    return [primary, mediation]


def link_button(name, caption, x, target, method):
    return U.ui(name, "center", (420, 70), (x, -40), [
        U.image(U.CLEAR), U.button(Call(target, "ConsentScript", method))], children=[
        U.fill_all("Text", [U.text(caption, 34, [0.45, 0.75, 1, 1])])])


def big_button(name, caption, x, color, target, method, key):
    return U.ui(name, "center", (420, 120), (x, -230), [
        U.image(color), U.button(Call(target, "ConsentScript", method)), U.key(key)], children=[
        U.fill_all("Text", [U.text(caption, 40)])])


def timed_ads():
    """The timed interstitial with its "3 2 1" panel on a canvas of its own (above the game's),
    the app-open request on focus and the one on returning to the foreground. The panel only
    announces the ad: the game goes on under it and keeps taking the player's touches."""
    canvas = Node("AdTimerCanvas", comps=[{"type": "RectTransform"}, {
        "type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5,
        "sortingOrder": 50}])
    panel = canvas.add(U.fill_all("AdLoadingTimer", [U.image([0.02, 0.03, 0.05, 0.55],
                                                             raycast=False)], active=False))
    card = panel.add(U.ui("Card", "center", (640, 420), (0, 0),
                          [U.image([0.12, 0.14, 0.19, 0.97], raycast=False)]))
    card.add(U.label("Title", "AD STARTING IN", "top", (600, 90), (0, -70), 44, U.WHITE,
                     bold=True))
    number = card.add(U.label("Timer", "3", "center", (300, 220), (0, -40), 180, RED, bold=True))
    timed = Node("TimeBaseInterAds", children=[canvas])
    timed.comps.append({"type": "TimeBaseInterAds", "duration": 60, "AdLoadingTimer": panel,
                        "Timer": number.ref("Text")})
    return [timed,
            Node("AppOpenToggleManager", comps=[{"type": "AppOpenToggleManager",
                                                 "IsTimeBased": False, "duration": 60}]),
            Node("AppStateHandler", comps=[{"type": "AppStateHandler"}])]


def consent():
    controller = Node("ConsentController")
    canvas = Node("Canvas", comps=[{"type": "RectTransform"}, {"type": "Canvas"}])
    bg = canvas.add(U.fill_all("Background", [U.image(BACK)]))
    bg.add(U.label("Title", "CLEANUP CREW", "center", (1400, 160), (0, 400), 96, RED, bold=True))
    bg.add(U.pic("Truck", "IconTruck", (180, 180), (0, 250)))
    dialog = canvas.add(U.fill_all("Dialog", [U.image([0, 0, 0, 0.6])], active=False))
    panel = dialog.add(U.ui("Panel", "center", (1100, 700), (0, -40),
                            [U.image([0.16, 0.17, 0.2, 1])]))
    panel.add(U.label("Heading", "Before you start", "center", (1000, 100), (0, 270), 60,
                      U.WHITE, bold=True))
    panel.add(U.label("Body", "Cleanup Crew shows ads and collects anonymous play statistics. "
                      "Please read and accept our Privacy Policy and Terms & Conditions to play.",
                      "center", (960, 220), (0, 110), 36, [0.85, 0.85, 0.85, 1]))
    panel.add(link_button("PrivacyButton", "Privacy Policy", -240, controller,
                          "openPrivacyPolicy"))
    panel.add(link_button("TermsButton", "Terms & Conditions", 240, controller, "openTermPolicy"))
    panel.add(big_button("AcceptButton", "Accept", 240, [0.2, 0.62, 0.3, 1], controller, "Yes",
                         "enter"))
    panel.add(big_button("ExitButton", "Exit", -240, [0.55, 0.2, 0.2, 1], controller, "Exit",
                         "escape"))
    controller.comps.append({"type": "ConsentScript",
                             "PrivacyPolicyLink": {"setting": "links.privacyPolicy"},
                             "TermConditionsLink": {"setting": "links.terms"},
                             "SplashScreen": "SplashScreen", "dialog": dialog})
    objects = [camera(BACK),
               Node("DataManager", comps=[{"type": "DataManager"}]),
               sound_manager(),
               Node("LogSettings", comps=[{"type": "LogSettings", "isActive": True}]),
               analytics(),
               *ad_controllers(),
               controller, canvas, *timed_ads()]
    note = ("The controllers that live for the whole run sit here (the data manager, the "
            "sound manager, the analytics wrapper with push messaging, the two ad controllers "
            "and the timed ads): this scene is loaded once, before any other.")
    return objects, note


def splash():
    canvas = Node("Canvas", comps=[{"type": "RectTransform"}, {"type": "Canvas"}])
    canvas.add(U.fill_all("Background", [U.image([0.05, 0.05, 0.06, 1])]))
    canvas.add(U.label("Title", "CLEANUP CREW", "center", (1400, 180), (0, 120), 110, RED,
                       bold=True))
    canvas.add(U.label("Tagline", "No mess too big.", "center", (1000, 80), (0, 10), 42,
                       [0.8, 0.8, 0.8, 1]))
    canvas.add(U.pic("Mop", "IconMop", (140, 140), (-120, -130)))
    canvas.add(U.pic("Bucket", "IconBucket", (140, 140), (40, -130)))
    canvas.add(U.pic("Sponge", "IconSponge", (130, 130), (190, -130)))
    bar = canvas.add(U.ui("ProgressBar", "center", (900, 40), (0, -260),
                          [U.image([0.2, 0.2, 0.22, 1])]))
    fill = bar.add(U.ui("Fill", "stretch", (-8, -8), (0, 0), [
        U.image(RED, fill=("Horizontal", 0, 0))]))
    canvas.add(U.label("Loading", "Loading...", "center", (600, 60), (0, -320), 32,
                       [0.7, 0.7, 0.7, 1]))
    controller = Node("SplashController", comps=[{
        "type": "Splash", "NextSceneName": "Gameplay_CrimeScene", "fillImg": fill.ref("Image"),
        "WaitTime": 2.0}])
    return [camera([0.05, 0.05, 0.06, 1]), controller, canvas], None
