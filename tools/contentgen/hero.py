"""The computer's hero page: the skills, fame and missions tabs, their cards and catalogues.

Each catalogue entry is (required level, bonus, price in stars). A purchase sets the bonus of its
kind rather than adding to it, so within a kind the bonus rises with the level. The tools start at
mop 5 stains, sponge 3 stains and a trash bag of 25; the jobs pay 150 to 900 cash and 3 to 14
stars. Walking speed is whole metres per second on the player's 4, so speed has fewer, bigger
steps than the other kinds: ten of them would run the player at 14 m/s."""

from .node import Call, Node
from .ui import BLUE, DIM, GREEN, WHITE, YELLOW, button_inst, label, pic, ui

LEVELS = range(1, 11)

# kind, tab, row icon, row title, row caption, unit on the card, entries
SKILLS = [
    ("MopPower", "IconMop", "MOP", "cleans more\\nbefore a wash", "STAINS",
     list(zip(LEVELS, range(1, 11), [5, 8, 12, 16, 20, 25, 30, 36, 42, 50]))),
    ("SpongePower", "IconSponge", "SPONGE", "cleans more\\nbefore a wash", "STAINS",
     list(zip(LEVELS, range(1, 11), [4, 7, 10, 14, 18, 22, 27, 32, 38, 45]))),
    ("TrashBinCapacity", "IconTrashBin", "TRASH BAG", "holds more\\nbefore emptying", "ITEMS",
     list(zip(LEVELS, range(5, 55, 5), [3, 6, 9, 12, 15, 19, 23, 27, 32, 40]))),
]
FAME = [
    ("HeroSpeed", "IconSpeed", "SPEED", "walk faster\\neverywhere", "M/S",
     [(2, 1, 12), (4, 2, 25), (7, 3, 45), (10, 4, 70)]),
    ("MissionMoney", "IconMoney", "PAY", "more cash for\\nevery job", "CASH",
     list(zip(LEVELS, [10, 20, 30, 45, 60, 80, 100, 125, 150, 200],
              [5, 9, 14, 19, 25, 32, 40, 48, 56, 65]))),
    ("MissionStar", "IconStar", "RENOWN", "more stars for\\nevery job", "STARS",
     list(zip(LEVELS, range(1, 11), [8, 14, 20, 28, 36, 45, 55, 66, 78, 90]))),
]

# The level bonuses of the record (levels and stars as a new game has them).
MISSION_BONUSES = [
    ("IconTrashBin", 3, "TRASH BONUS", "+10 stars for a job's trash"),
    ("IconBody", 6, "BODY BONUS", "+10 stars for a job's bodies"),
    ("IconMop", 9, "STAIN BONUS", "+10 stars for a job's stains"),
]

CARD_STEP = 146
ROW_STEP = 205


def card(name, kind, is_skills, level, bonus, unit, pos):
    n = Node(name, template="ui/HeroCard", comps=[
        {"type": "RectTransform", "anchoredPosition": list(pos)},
        {"type": "BuyPower", "isSkills": is_skills, "isFame": not is_skills, "power": kind}])
    n.override("Level", comps=[{"type": "Text", "text": "LEVEL %d" % level}])
    n.override("Value", comps=[{"type": "Text", "text": "+%d" % bonus}])
    n.override("Unit", comps=[{"type": "Text", "text": unit}])
    return n


def tab_panel(page, name, rows, is_skills):
    """One tab: a row per kind, its title on the left and its cards to the right. Returns the
    panel, the catalogue and the cards, entry i belonging to card i."""
    panel = page.add(ui(name, "stretch", (-40, -140), (0, -60), active=False))
    catalogue, cards = [], []
    for r, (kind, icon, title, caption, unit, entries) in enumerate(rows):
        y = ROW_STEP * (1 - r)
        head = panel.add(ui(kind + "Row", "center", (220, 196), (-740, y)))
        head.add(pic("Icon", icon, (84, 84), (0, 48)))
        head.add(label("Title", title, "center", (220, 40), (0, -14), 30, YELLOW, bold=True))
        head.add(label("Caption", caption.replace("\\n", "\n"), "center", (220, 60), (0, -66),
                       24, DIM))
        for c, (level, bonus, price) in enumerate(entries):
            node = panel.add(card("%s%d" % (kind, c + 1), kind, is_skills, level, bonus, unit,
                                  (-550 + CARD_STEP * c, y)))
            cards.append(node)
            catalogue.append({"PowerToGive": bonus, "RequiredLevel": level, "price": price,
                              "isUnlocked": False})
    return panel, catalogue, cards


def missions_panel(page):
    panel = page.add(ui("MissionsPanel", "stretch", (-40, -140), (0, -60), active=False))
    panel.add(label("Intro", "Reach these levels to earn extra stars on every job.", "top",
                    (1400, 60), (0, -40), 34, WHITE))
    for i, (icon, level, title, body) in enumerate(MISSION_BONUSES):
        row = panel.add(ui("Bonus%d" % (i + 1), "center", (1100, 150), (0, 150 - 170 * i),
                           [{"type": "Image", "color": [0.12, 0.14, 0.19, 0.97],
                             "raycastTarget": False}]))
        row.add(pic("Icon", icon, (110, 110), (90, 0), anchor="left"))
        row.add(label("Level", "LEVEL %d" % level, "left", (200, 60), (270, 0), 36, YELLOW,
                      bold=True))
        row.add(label("Title", title, "left", (360, 50), (560, 24), 34, GREEN, "MiddleLeft",
                      True))
        row.add(label("Text", body, "left", (520, 44), (640, -28), 28, WHITE, "MiddleLeft"))
    return panel


def build_page(page):
    """Fills the computer's hero page and gives it its three controllers."""
    tabs = []
    for i, (name, caption, method) in enumerate((("SkillsTab", "SKILLS", None),
                                                 ("FameTab", "FAME", "EnableFame"),
                                                 ("MissionsTab", "MISSIONS", "EnableMissions"))):
        click = Call(page, "HeroHandlerScript", method) if method else None
        tabs.append(page.add(button_inst(name, caption, click, "top", (300, 84),
                                         (-340 + 340 * i, -56), BLUE, 36)))
    skills, skills_data, skill_cards = tab_panel(page, "SkillsPanel", SKILLS, True)
    fame, fame_data, fame_cards = tab_panel(page, "FamePanel", FAME, False)
    missions = missions_panel(page)
    skills.comps.append({"type": "HeroSkillsScript", "Skills_Data": skills_data,
                         "Skills": [c.ref("BuyPower") for c in skill_cards]})
    fame.comps.append({"type": "HeroFameScript", "Fame_Data": fame_data,
                       "Fame": [c.ref("BuyPower") for c in fame_cards]})
    page.comps.append({
        "type": "HeroHandlerScript", "SkillsBtn": tabs[0].ref("Button"),
        "FameBtn": tabs[1].ref("Button"), "MissionsBtn": tabs[2].ref("Button"),
        "SkillsPanel": skills.ref("HeroSkillsScript"), "FamePanel": fame.ref("HeroFameScript"),
        "MissionsPanel": missions})
