#!/usr/bin/env python3
"""Writes the view templates of the game screens to resources/Prefabs/Game/.

The screens are laid out here in a compact form (boxes in the parent's
top-left coordinates, 720 x 1280 logical units) and written as the engine's
JSON view templates. Run again after a layout change and commit the JSON;
the build does not depend on this script. Palette and sizes: docs/look.md.
"""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "resources", "Prefabs", "Game")

# Palette (docs/look.md).
BG = "#2B3A67"
BG_DARK = "#1E2A4D"
PANEL = "#FFFFFF"
PANEL_TINT = "#F4F1EA"
INK = "#22223B"
MUTED = "#5D6B82"  # 5.4:1 on white, 4.8:1 on the tint: readable small text
ACCENT = "#FFB400"
ACCENT_DARK = "#E8A317"
GREEN = "#009E73"
SKY = "#3DA5D9"
ALERT = "#E4572E"
DIM = "#0000008C"
LOADING = "#6B7386"  # the "Loading video..." placeholder: white text at 4.75:1
WHITE = "#FFFFFF"
OKABE_ITO = ["#E69F00", "#56B4E9", "#009E73", "#F0E442", "#0072B2", "#D55E00", "#CC79A7"]


# ---- tree helpers --------------------------------------------------------

def box(x, y, w, h, pivot=(0.5, 0.5)):
    """A fixed-size rectangle at (x, y) from the parent's top-left corner."""
    px, py = pivot
    return {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [px, py],
            "position": [x + w * px, -(y + h * (1 - py))], "size": [w, h]}


def stretch(left=0, top=0, right=0, bottom=0):
    """Stretched over the parent with insets."""
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "position": [(left - right) / 2, (bottom - top) / 2],
            "size": [-(left + right), -(top + bottom)]}


def centered(w, h):
    """A fixed-size rectangle in the middle of the parent."""
    return {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "position": [0, 0],
            "size": [w, h]}


def right_box(right, y, w, h):
    """A fixed-size rectangle `right` units from the parent's right edge."""
    return {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "position": [-right, -y], "size": [w, h]}


def band(left, y, right, h):
    """A band across the parent at `y` from the top, with side insets."""
    return {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "position": [(left - right) / 2, -y],
            "size": [-(left + right), h]}


def top_band(height, top=0):
    return {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
            "position": [0, -top], "size": [0, height]}


def node(name, rect, components=(), children=(), active=True):
    n = {"name": name, "rect": rect}
    if not active:
        n["active"] = False
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def comp(type_, **fields):
    c = {"type": type_}
    c.update(fields)
    return c


def rounded(color, radius=28, raycast=True):
    return comp("Image", imageType="RoundedRect", color=color, cornerRadius=radius, raycastTarget=raycast)


def image(sprite, color=WHITE, raycast=False, **more):
    return comp("Image", sprite=sprite, color=color, preserveAspect=True, raycastTarget=raycast, **more)


def text(value, size=28, color=INK, font="Default", align="MiddleCenter", **more):
    return comp("Text", text=value, fontSize=size, color=color, font=font, alignment=align, **more)


def label(name, rect, value, size=28, color=INK, font="Default", align="MiddleCenter", active=True, **more):
    return node(name, rect, [text(value, size, color, font, align, **more)], active=active)


def icon(name, rect, sprite, color=WHITE, active=True):
    return node(name, rect, [image(sprite, color)], active=active)


def shade(hex_color, factor=0.78):
    """A darker tone of a colour (the edge under a raised button)."""
    body = hex_color.lstrip("#")
    rgb = [int(body[i:i + 2], 16) for i in (0, 2, 4)]
    alpha = body[6:8]
    return "#" + "".join("%02X" % int(c * factor) for c in rgb) + alpha


def button(name, rect, color, children=(), radius=28, active=True, shadow=True):
    """A raised button: a darker edge shows under the face; the edge is the
    hit target and takes the press tint."""
    if not shadow:
        return node(name, rect, [rounded(color, radius), comp("Button", pressedScale=0.94)], children, active=active)
    face = node("Face", stretch(0, 0, 0, 7), [rounded(color, radius, raycast=False)], children)
    return node(name, rect, [rounded(shade(color), radius), comp("Button", pressedScale=0.94)], [face],
                active=active)


def text_button(name, rect, color, caption, size=40, text_color=WHITE, active=True, icon_sprite=None):
    x, y, w, h = rect_xywh(rect)
    kids = []
    if icon_sprite:
        kids.append(icon("icon", box(28, (h - 64) / 2, 64, 64), icon_sprite))
        kids.append(label("label", box(100, 0, w - 120, h), caption, size, text_color, "Bold"))
    else:
        kids.append(label("label", box(0, 0, w, h), caption, size, text_color, "Bold"))
    return button(name, rect, color, kids, active=active)


def rect_xywh(rect):
    w, h = rect["size"]
    px, py = rect["pivot"]
    x = rect["position"][0] - w * px
    y = -rect["position"][1] - h * (1 - py)
    return x, y, w, h


def spinner(name, rect, color=WHITE):
    return node(name, rect, [image("Images/icon_spinner", color)])


def popup(name, panel_h, children, panel_w=600, panel_color=PANEL):
    """A full-screen popup: dimmed backdrop and a centred panel that scales."""
    # The panel stays in the middle of any canvas (tall phones, landscape);
    # the popup shrinks it when the screen is too small for it.
    return node(name, stretch(),
                [comp("CanvasGroup"), comp("Popup", animationDuration=300, uiContainer="Panel", canvasGroup=".")],
                [node("Dim", stretch(), [comp("Image", color=DIM, raycastTarget=True)]),
                 node("Panel", centered(panel_w, panel_h), [rounded(panel_color, 36)], children)])


def write(name, tree):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(tree, f, indent=1)
        f.write("\n")


# ---- the top bar ---------------------------------------------------------

def top_bar():
    # Left parts keep to the left edge, right parts to the right edge, bars
    # run across: the bar fits any canvas width.
    coin_pill = node("Coins", right_box(24, 28, 216, 72), [rounded("#00000040", 36, raycast=False)], [
        icon("CoinIcon", box(6, 6, 60, 60), "Images/icon_coin"),
        label("GoldText", box(70, 0, 90, 72), "0", 34, WHITE, "Bold", "MiddleLeft"),
        button("ShopButton", box(156, 10, 52, 52), GREEN, [icon("Plus", box(0, 0, 52, 52), "Images/icon_plus")],
               radius=26, shadow=False),
    ])
    back = node("BackButton", {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 0.5],
                               "position": [-150, -64], "size": [84, 84]},
                [rounded("#FFFFFF26", 42), comp("Button", pressedScale=0.9)],
                [icon("Arrow", box(14, 14, 56, 56), "Images/icon_back")])
    main_content = node("MainContent", stretch(), [], [
        label("Title", box(150, 24, 320, 80), "Categories", 44, WHITE, "Bold"),
        label("Subtitle", band(24, 122, 24, 56), "Pick a category to start a new board", 28, "#FFFFFFB3"),
    ])
    game_content = node("GameContent", stretch(), [], [
        icon("CategoryIcon", box(150, 34, 60, 60), "Images/cat_default"),
        label("CategoryName", box(218, 24, 250, 80), "", 36, WHITE, "Bold", "MiddleLeft", bestFit=True,
              minSize=22, maxSize=36),
        label("WordsFound", box(24, 118, 330, 50), "", 30, WHITE, "Bold", "MiddleLeft"),
        node("Clock", right_box(24, 118, 240, 50), [], [
            icon("ClockIcon", box(110, 3, 44, 44), "Images/icon_clock"),
        ]),
        label("TimeLeft", right_box(24, 118, 80, 50), "", 30, WHITE, "Bold", "MiddleRight"),
        node("ProgressBack", band(24, 176, 24, 14), [rounded("#00000055", 7, raycast=False)]),
        node("Progress", band(24, 176, 24, 14),
             [comp("Image", color=SKY, imageType="Filled", fillMethod="Horizontal", fillOrigin=0, fillAmount=1.0,
                   raycastTarget=False)]),
        node("DelayEffect", right_box(30, 108, 170, 70), [comp("CanvasGroup", alpha=0.0, blocksRaycasts=False)], [
            node("Pill", stretch(), [rounded(GREEN, 35, raycast=False)]),
            label("Text", stretch(), "+1:00", 32, WHITE, "Bold"),
        ], active=False),
    ], active=False)
    return node("TopBar", top_band(210), [
        comp("TopBar", backButton="BackButton", mainScreenContent="MainContent", gameScreenContent="GameContent",
             categoryIconImage="GameContent/CategoryIcon", categoryNameText="GameContent/CategoryName",
             wordsFoundText="GameContent/WordsFound", timeLeftText="GameContent/TimeLeft",
             progress="GameContent/Progress", bg="Bg", shopButton="Coins/ShopButton", backShownX=48,
             backHiddenX=-150)
    ], [
        node("Bg", stretch(), [comp("Image", color=BG_DARK, raycastTarget=False)], active=False),
        main_content, game_content, back, coin_pill,
    ])


# ---- home ----------------------------------------------------------------

def title_tiles(word, y, size, colors, gap=10):
    total = len(word) * size + (len(word) - 1) * gap
    x0 = (720 - total) / 2
    tiles = []
    for i, ch in enumerate(word):
        tiles.append(node("Tile" + str(i), box(x0 + i * (size + gap), y, size, size),
                          [rounded(colors[i % len(colors)], size * 0.22, raycast=False)],
                          [label("Letter", box(0, 0, size, size), ch, int(size * 0.62), WHITE, "Bold")]))
    return tiles


def arrow_selector(name, y, caption, value):
    """A caption over a value with an arrow button on either side."""
    return node(name, box(80, y, 560, 168), [rounded(PANEL, 36, raycast=False)], [
        label("Caption", box(0, 14, 560, 36), caption, 24, MUTED, "Bold"),
        button("Left", box(28, 58, 96, 96), ACCENT,
               [icon("Arrow", box(0, 0, 96, 96), "Images/icon_arrow_left")], radius=48, shadow=False),
        label("Value", box(132, 58, 296, 96), value, 46, INK, "Bold"),
        button("Right", box(436, 58, 96, 96), ACCENT,
               [icon("Arrow", box(0, 0, 96, 96), "Images/icon_arrow_right")], radius=48, shadow=False),
    ])


def daily_card():
    """Today's puzzle: its state, a tap starts or resumes it; hidden without a server."""
    return node("DailyCard", box(80, 400, 560, 132), [rounded(PANEL, 36), comp("Button", pressedScale=0.97)], [
        node("Badge", box(24, 22, 88, 88), [rounded(ACCENT, 24, raycast=False)],
             [icon("Icon", box(12, 12, 64, 64), "Images/icon_play_plain")]),
        label("Title", box(132, 16, 400, 52), "Daily puzzle", 36, INK, "Bold", "MiddleLeft"),
        label("State", box(132, 68, 400, 44), "", 26, MUTED, "Default", "MiddleLeft"),
    ], active=False)


def home_screen():
    tiles = title_tiles("WORD", 140, 118, ["#E69F00", "#56B4E9", "#009E73", "#CC79A7"]) + \
        title_tiles("SEARCH", 272, 96, ["#0072B2", "#D55E00", "#F0E442", "#56B4E9", "#E69F00", "#009E73"])
    mode = arrow_selector("ModePanel", 556, "MODE", "Casual")
    selector = arrow_selector("DifficultyPanel", 740, "DIFFICULTY", "Easy")
    start = text_button("StartButton", box(150, 934, 420, 120), GREEN, "PLAY", 52, icon_sprite="Images/icon_play_plain")
    hint = label("Hint", box(60, 1080, 600, 80), "Find the hidden words by dragging across the letters.", 26,
                 "#FFFFFFB3", wrap=True)
    sound = node("SoundButton", box(32, 28, 84, 84), [rounded("#FFFFFF26", 42), comp("Button", pressedScale=0.9),
                                                      comp("SoundToggle", icon="Icon")],
                 [icon("Icon", box(14, 14, 56, 56), "Images/icon_sound")])
    stats = node("StatsButton", box(132, 28, 84, 84), [rounded("#FFFFFF26", 42), comp("Button", pressedScale=0.9)],
                 [icon("Icon", box(14, 14, 56, 56), "Images/icon_star")], active=False)
    settings = node("SettingsButton", box(232, 28, 84, 84),
                    [rounded("#FFFFFF26", 42), comp("Button", pressedScale=0.9)],
                    [icon("Icon", box(14, 14, 56, 56), "Images/icon_settings")], active=False)
    # Laid out for 720 x 1280: centred on taller screens, shrunk to fit a
    # landscape one.
    return node("Home", centered(720, 1280), [
        comp("ScreenFit", designSize=[720, 1280]),
        comp("UIHome", id="home", Left="DifficultyPanel/Left", Right="DifficultyPanel/Right",
             Difficulty="DifficultyPanel/Value", startButton="StartButton", ModeLeft="ModePanel/Left",
             ModeRight="ModePanel/Right", Mode="ModePanel/Value", dailyCard="DailyCard",
             dailyState="DailyCard/State", statsButton="StatsButton", settingsButton="SettingsButton"),
    ], tiles + [daily_card(), mode, selector, start, hint, sound, stats, settings])


# ---- category list -------------------------------------------------------

def category_item():
    return node("CategoryListItem", box(0, 0, 660, 140), [
        comp("CategoryListItem", itemUI="ItemUI", itemCanvasGroup="ItemUI", categoryNameText="ItemUI/Name",
             categoryIconImage="ItemUI/Icon", playerCountText="ItemUI/Count", button="ItemUI"),
    ], [
        node("ItemUI", stretch(0, 6, 0, 6), [rounded(PANEL, 28), comp("Button", pressedScale=0.97),
                                            comp("CanvasGroup")], [
            node("IconBack", box(20, 14, 100, 100), [rounded(PANEL_TINT, 24, raycast=False)]),
            icon("Icon", box(30, 24, 80, 80), "Images/cat_default"),
            label("Name", box(140, 14, 420, 56), "", 38, INK, "Bold", "MiddleLeft"),
            label("Count", box(140, 70, 440, 40), "", 24, MUTED, "Default", "MiddleLeft"),
            node("Chevron", box(586, 36, 56, 56), [rounded(ACCENT, 28, raycast=False)],
                 [icon("Arrow", box(0, 0, 56, 56), "Images/icon_arrow_right", WHITE)]),
        ]),
    ])


def main_screen():
    cont = node("ContinueContent", box(0, 0, 660, 200), [], [
        node("Card", stretch(0, 4, 0, 4), [rounded(PANEL, 32, raycast=False), comp("CanvasGroup")], [
            node("IconBack", box(22, 26, 140, 140), [rounded(PANEL_TINT, 30, raycast=False)]),
            icon("Icon", box(36, 40, 112, 112), "Images/cat_default"),
            label("Category", box(186, 24, 300, 56), "", 40, INK, "Bold", "MiddleLeft"),
            label("WordsFound", box(186, 84, 300, 40), "", 26, MUTED, "Default", "MiddleLeft"),
            label("TimeLeft", box(186, 126, 300, 40), "", 26, MUTED, "Default", "MiddleLeft"),
            text_button("ContinueButton", box(476, 60, 164, 80), GREEN, "Resume", 30),
        ]),
    ], active=False)
    content = node("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                               "position": [0, 0], "size": [0, 1000]},
                   [comp("VerticalLayoutGroup", spacing=8, padding=[30, 30, 10, 40], childAlignment="UpperCenter",
                         fitContentHeight=True)], [
        label("ContinueHeader", box(0, 0, 660, 56), "Continue", 30, "#FFFFFFB3", "Bold", "MiddleLeft",
              active=False),
        cont,
        label("CategoriesHeader", box(0, 0, 660, 56), "Choose a category", 30, "#FFFFFFB3", "Bold", "MiddleLeft"),
    ])
    scroll = node("Scroll", stretch(0, 212, 0, 0),
                  [comp("Image", color="#00000000", raycastTarget=True), comp("Mask"),
                   comp("ScrollRect", content="Content", vertical=True, horizontal=False)], [content])
    return node("Main", stretch(), [
        comp("UIScreenMain", id="main", categoryListContainer="Scroll/Content",
             categoryListItemPrefab="Prefabs/Game/CategoryListItem", scrollRect="Scroll",
             continueHeader="Scroll/Content/ContinueHeader", continueContent="Scroll/Content/ContinueContent",
             continueItemCanvasGroup="Scroll/Content/ContinueContent/Card",
             continueIconImage="Scroll/Content/ContinueContent/Card/Icon",
             continueCategoryText="Scroll/Content/ContinueContent/Card/Category",
             continueWordsFoundText="Scroll/Content/ContinueContent/Card/WordsFound",
             continueTimeLeftText="Scroll/Content/ContinueContent/Card/TimeLeft",
             continueButton="Scroll/Content/ContinueContent/Card/ContinueButton"),
    ], [scroll])


# ---- game screen ---------------------------------------------------------

def powerup(name, x, sprite, caption_name, caption, color, coin=True):
    kids = [icon("Icon", box(18, 14, 76, 76), sprite)]
    if coin:
        kids.append(node("CostPill", box(96, 28, 104, 48), [rounded("#00000033", 24, raycast=False)], [
            icon("Coin", box(4, 4, 40, 40), "Images/icon_coin"),
            label(caption_name, box(46, 0, 56, 48), caption, 28, WHITE, "Bold", "MiddleLeft"),
        ]))
    else:
        kids.append(label(caption_name, box(96, 0, 104, 104), caption, 32, WHITE, "Bold"))
    return button(name, box(x, 0, 210, 104), color, kids)


def game_screen():
    board = node("Board", box(16, 222, 688, 688), [rounded(PANEL, 36, raycast=False)], [
        node("CharacterGrid", stretch(14, 14, 14, 14), [
            comp("CharacterGrid", maxCellSize=80, spacing=[4, 4], padding=[6, 6, 6, 6], letterFont="Bold",
                 letterFontSize=46, letterColor=INK, letterOffsetInCell=[0, 0],
                 highlightSprite="Images/highlight_bar", highlightExtraSize=6, highlightAlpha=0.55,
                 highlightType="Custom", customColors=OKABE_ITO),
        ]),
        node("Loading", stretch(), [rounded("#FFFFFFE6", 36, raycast=True)], [
            spinner("Spinner", box(284, 250, 120, 120), SKY),
            label("Text", box(0, 390, 688, 60), "Building your board...", 30, MUTED, "Bold"),
        ], active=False),
    ])
    words = node("Words", box(16, 926, 688, 196), [rounded(PANEL_TINT, 30, raycast=False)], [
        node("WordList", stretch(16, 12, 16, 12), [
            comp("WordList", wordListContainer="List", wordListItemPrefab="Prefabs/Game/WordListItem",
                 wordListCanvasGroup=".", sequentialContainer="Sequential",
                 sequentialItemPrefab="Prefabs/Game/SequentialItem"),
            comp("CanvasGroup"),
        ], [
            node("List", stretch(), [comp("WordListLayoutGroup", spacing=14, rows=4, childAlignment="MiddleCenter"),
                                     comp("WordListFitter")]),
            node("Sequential", stretch(), [comp("Mask")]),
        ]),
    ])
    bar = node("Powerups", box(16, 1146, 688, 110), [], [
        powerup("Hint", 0, "Images/icon_hint", "Cost", "10", ACCENT),
        powerup("Delay", 239, "Images/icon_clock", "Cost", "10", SKY),
        powerup("WatchAds", 478, "Images/icon_video", "Reward", "+20", GREEN, coin=False),
    ])
    return node("Game", stretch(), [
        comp("GameScreenLayout", board="Board", words="Words", powerups="Powerups"),
        comp("UIGameScreen", id="game", loadingObject="Board/Loading", loadingSpinner="Board/Loading/Spinner", hint="Powerups/Hint",
             delay="Powerups/Delay", watchAds="Powerups/WatchAds", delayEffect="/TopBar/GameContent/DelayEffect",
             watchAdsPopup="/Popups/CompletePopup", coinObjectText="/Popups/CompletePopup/Panel/Reward/Amount",
             watchAdsBtn="/Popups/CompletePopup/Panel/VideoButton",
             watchAdsLoadingBtn="/Popups/CompletePopup/Panel/VideoLoading",
             watchAdsLoadingBtnImage="/Popups/CompletePopup/Panel/VideoLoading/Spinner",
             rejectWatchAdsBtn="/Popups/CompletePopup/Panel/ClaimButton",
             timeupPopup="/Popups/TimeUpPopup", continueBtn="/Popups/TimeUpPopup/Panel/ContinueButton",
             continueLoadingBtn="/Popups/TimeUpPopup/Panel/ContinueLoading",
             continueLoadingBtnImage="/Popups/TimeUpPopup/Panel/ContinueLoading/Spinner",
             newGameBtn="/Popups/TimeUpPopup/Panel/NewGameButton",
             mainMenuBtn="/Popups/TimeUpPopup/Panel/MainMenuButton",
             hintCostText="Powerups/Hint/Face/CostPill/Cost", delayCostText="Powerups/Delay/Face/CostPill/Cost",
             watchAdsCoinText="Powerups/WatchAds/Face/Reward", hintCost=10, delayCost=10, timeFromDelay=60,
             watchAdsCoin=20, RotateSpeed=240),
    ], [board, words, bar])


def word_list_item():
    return node("WordListItem", box(0, 0, 150, 34), [comp("Image", color="#00000000", raycastTarget=True),
                                                     comp("Button", pressedScale=0.95),
                                                     comp("WordListItem", wordText="word_text",
                                                          foundIndicator="found_indicator")], [
        label("word_text", stretch(), "WORD", 28, INK, "Bold"),
        node("found_indicator", {"anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "pivot": [0.5, 0.5],
                                 "position": [0, 0], "size": [-14, 4]},
             [rounded("#D55E00", 2, raycast=False)], active=False),
    ])


def sequential_item():
    return node("SequentialItem", stretch(), [comp("WordListItem", wordText="word_text",
                                                   foundIndicator="found_indicator")], [
        label("word_text", stretch(), "WORD", 56, INK, "Bold"),
        node("found_indicator", box(0, 0, 1, 1), [], active=False),
    ])


# ---- popups and the shop -------------------------------------------------

def complete_popup():
    stars = [icon("Star" + str(i), box(x, y, s, s), "Images/icon_star")
             for i, (x, y, s) in enumerate([(150, 40, 90), (255, 14, 110), (380, 40, 90)])]
    return popup("CompletePopup", 700, stars + [
        label("Title", box(0, 140, 600, 70), "Well done!", 54, INK, "Bold"),
        label("Subtitle", box(0, 210, 600, 44), "Board complete", 28, MUTED),
        node("Reward", box(170, 270, 260, 110), [rounded(PANEL_TINT, 30, raycast=False)], [
            icon("Coin", box(26, 15, 80, 80), "Images/icon_coin"),
            label("Amount", box(110, 0, 130, 110), "3", 60, INK, "Bold", "MiddleLeft"),
        ]),
        text_button("VideoButton", box(60, 418, 480, 112), "#D55E00", "Coins x6", 42,
                    icon_sprite="Images/icon_video_white"),
        node("VideoLoading", box(60, 418, 480, 112), [rounded(LOADING, 28, raycast=False)], [
            spinner("Spinner", box(40, 26, 60, 60), WHITE),
            label("Text", box(110, 0, 350, 112), "Loading video...", 32, WHITE, "Bold"),
        ], active=False),
        text_button("ClaimButton", box(150, 566, 300, 96), GREEN, "Claim", 40),
    ])


def timeup_popup():
    return popup("TimeUpPopup", 760, [
        node("Badge", box(230, 30, 140, 140), [rounded(ALERT, 70, raycast=False)],
             [icon("Clock", box(22, 22, 96, 96), "Images/icon_clock")]),
        label("Title", box(0, 184, 600, 70), "Time's up!", 54, INK, "Bold"),
        label("Subtitle", box(40, 254, 520, 80), "Watch a short video to keep playing with more time.", 28, MUTED,
              wrap=True),
        text_button("ContinueButton", box(60, 360, 480, 112), "#D55E00", "Continue", 42,
                    icon_sprite="Images/icon_video_white"),
        node("ContinueLoading", box(60, 360, 480, 112), [rounded(LOADING, 28, raycast=False)], [
            spinner("Spinner", box(40, 26, 60, 60), WHITE),
            label("Text", box(110, 0, 350, 112), "Loading video...", 32, WHITE, "Bold"),
        ], active=False),
        text_button("NewGameButton", box(60, 500, 480, 100), GREEN, "New Game", 40, icon_sprite="Images/icon_refresh"),
        text_button("MainMenuButton", box(60, 626, 480, 100), SKY, "Main Menu", 40, icon_sprite="Images/icon_home"),
    ])


def finish_popup():
    return popup("FinishWatchAdsPopup", 520, [
        icon("Coins", box(200, 40, 200, 200), "Images/icon_coins_pile"),
        label("Title", box(0, 250, 600, 70), "Coins added!", 50, INK, "Bold"),
        label("Subtitle", box(0, 320, 600, 44), "Thanks for watching.", 28, MUTED),
        text_button("OkButton", box(170, 392, 260, 96), GREEN, "OK", 42),
    ], panel_w=560)


CATALOGUE = os.path.join(os.path.dirname(__file__), "..", "..", "resources", "Config", "Game", "CoinCatalogue.json")


def shop_panel():
    # The shop's slots follow the coin catalogue (the game fills them from it
    # at run time too).
    with open(CATALOGUE) as f:
        products = [(p["productId"], p["coins"], p["price"]) for p in json.load(f)["packages"]]
    cards = []
    packages = []
    for i, (pid, coins, price) in enumerate(products):
        col, row = i % 2, i // 2
        name = "Package" + str(i)
        cards.append(node(name, box(36 + col * 270, 300 + row * 230, 252, 210), [rounded(PANEL_TINT, 28)], [
            icon("CoinsIcon", box(76, 14, 100, 100), "Images/icon_coins_pile" if i >= 2 else "Images/icon_coin"),
            label("Coins", box(0, 112, 252, 40), str(coins), 34, INK, "Bold"),
            text_button("Buy", box(46, 150, 160, 50), ACCENT, "$%.2f" % price, 28),
        ]))
        base = "Shop/Panel/" + name
        packages.append({"button": base + "/Buy", "productId": pid, "coinsText": base + "/Coins",
                         "priceText": base + "/Buy/Face/label"})
    body = [
        label("Title", box(0, 28, 578, 70), "Coin Shop", 50, INK, "Bold"),
        button("CloseButton", box(498, 22, 68, 68), ALERT, [icon("X", box(0, 0, 68, 68), "Images/icon_close")],
               radius=34, shadow=False),
        text_button("FreeButton", box(36, 126, 522, 130), GREEN, "Free coins", 40, icon_sprite="Images/icon_video_white"),
        node("FreeLoading", box(36, 126, 522, 130), [rounded(LOADING, 28, raycast=False)], [
            spinner("Spinner", box(40, 35, 60, 60), WHITE),
            label("Text", box(110, 0, 400, 130), "Loading video...", 34, WHITE, "Bold"),
        ], active=False),
    ] + cards
    # A plain panel (shown and hidden by the controller), not an animated popup.
    shop = popup("Shop", 1040, body, panel_w=594)
    shop["active"] = False
    shop["components"] = []
    # The buttons are wired from the always-active popup layer, so they work
    # before the shop is first opened.
    panel = comp("CoinShopPanel", packages=packages, freeButton="Shop/Panel/FreeButton",
                 closeButton="Shop/Panel/CloseButton", finishCloseButton="FinishWatchAdsPopup/Panel/OkButton")
    return shop, panel


def quit_popup():
    return popup("QuitPopup", 470, [
        label("Title", box(0, 48, 600, 70), "Leave the game?", 50, INK, "Bold"),
        label("Subtitle", box(40, 124, 520, 80), "Your board is kept for next time.", 28, MUTED, wrap=True),
        text_button("KeepButton", box(60, 226, 480, 100), GREEN, "Keep playing", 40),
        text_button("QuitButton", box(60, 344, 480, 96), ALERT, "Quit", 40),
    ])


def text_panel(name, panel_id):
    """A title, lines of text and a close button; texts set by the game."""
    panel = popup(name, 900, [
        label("Title", box(0, 36, 600, 70), "", 46, INK, "Bold"),
        label("Body", box(40, 120, 520, 620), "", 28, INK, "Default", "UpperLeft", wrap=True),
        text_button("CloseButton", box(60, 770, 480, 100), GREEN, "", 40),
    ])
    panel["components"].append(comp("TextPanel", panelId=panel_id, titleText="Panel/Title", bodyText="Panel/Body",
                                    closeButton="Panel/CloseButton", closeLabel="Panel/CloseButton/Face/label"))
    return panel


def settings_panel():
    """Sound and colour help; the texts are set by the game."""
    def row(name, y):
        return [label(name + "Label", box(40, y, 300, 100), "", 36, INK, "Bold", "MiddleLeft"),
                text_button(name + "Button", box(340, y, 220, 100), SKY, "", 34)]
    panel = popup("SettingsPanel", 560, [
        label("Title", box(0, 36, 600, 70), "", 46, INK, "Bold"),
        *row("Sound", 140), *row("Colour", 270),
        text_button("CloseButton", box(60, 420, 480, 100), GREEN, "", 40),
    ])
    panel["components"].append(comp(
        "SettingsPanel", titleText="Panel/Title", soundLabel="Panel/SoundLabel", soundButton="Panel/SoundButton",
        soundValue="Panel/SoundButton/Face/label", colourLabel="Panel/ColourLabel", colourButton="Panel/ColourButton",
        colourValue="Panel/ColourButton/Face/label", closeButton="Panel/CloseButton",
        closeLabel="Panel/CloseButton/Face/label"))
    return panel


def game_scene():
    screens = node("Screens", stretch(), [comp("UIScreenController", animationSpeed=400,
                                               uiScreens=["Home", "Main", "Game"])],
                   [home_screen(), main_screen(), game_screen()])
    background = node("Background", stretch(), [comp("Image", color=BG, raycastTarget=False)], [
        node("Glow", box(-200, -260, 1120, 700), [rounded("#FFFFFF0D", 350, raycast=False)]),
        node("Band", box(-100, 1060, 920, 400), [rounded("#0000001A", 200, raycast=False)]),
    ])
    shop, shop_buttons = shop_panel()
    back = comp("BackNavigator", quitPopup="QuitPopup", quitYes="QuitPopup/Panel/QuitButton",
                quitNo="QuitPopup/Panel/KeepButton")
    popups = node("Popups", stretch(), [shop_buttons, back],
                  [complete_popup(), timeup_popup(), shop, finish_popup(), quit_popup(), text_panel("DailyPanel", "daily"),
                   text_panel("StatsPanel", "stats"), text_panel("MeaningPanel", "meaning"),
                   settings_panel()])
    controller = comp("WordSearchController", characterGrid="Screens/Game/Board/CharacterGrid",
                      wordList="Screens/Game/Words/WordList", goldText="TopBar/Coins/GoldText",
                      finishWatchAdsPopup="Popups/FinishWatchAdsPopup", shopObject="Popups/Shop",
                      shopFreeObject="Popups/Shop/Panel/FreeButton", shopLoadingObject="Popups/Shop/Panel/FreeLoading",
                      shopLoadingImage="Popups/Shop/Panel/FreeLoading/Spinner")
    return node("GameScene", stretch(), [controller], [background, screens, top_bar(), popups])


def main():
    write("GameScene", game_scene())
    write("CategoryListItem", category_item())
    write("WordListItem", word_list_item())
    write("SequentialItem", sequential_item())


if __name__ == "__main__":
    main()
