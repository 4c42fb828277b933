#include "GUI_Achievements.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_AchievementProgress.h"
#include "GUI_ButtonTypes.h"
#include "GUI_GameBackground.h"
#include "GUI_Host.h"
#include "GUI_ScreenKit.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_ShaderManager.h"
#include "GUI_TextContainer.h"
#include "SIM_Achievements.h"
#include "SIM_Presenter.h"
#include "TextEngineUTF8.h"
#include "Utils.h"

#include <algorithm>

namespace {

// The cross's square, from the panel's top right corner.
constexpr int32_t kCloseLeft = 74;
constexpr int32_t kCloseInset = 10;

const char kBackgroundTexture[] = "window_background.dds";
constexpr float kFrameCorner = 32.0f;

// The panel's width: the widest from 1680 px of screen, 256 px short of the
// screen from 1280, else the narrowest.
constexpr int32_t kWidePanelWidth = 1536;
constexpr int32_t kMiddleFrom = 1280;
constexpr int32_t kMiddleMargin = 256;
constexpr int32_t kNarrowPanelWidth = 1024;
// Its height by the screen's.
constexpr int32_t kTallFrom = 1184;
constexpr int32_t kTallPanelHeight = 1084;
constexpr int32_t kMiddleHeightFrom = 1024;
constexpr int32_t kMiddlePanelHeight = 924;
constexpr int32_t kShortPanelHeight = 764;

// The progress panel under the title, inset from the panel's sides.
constexpr int32_t kProgressInset = 80;
constexpr int32_t kProgressTop = 60;
constexpr int32_t kProgressBottom = 100;
// The tiles' room: below the progress, inset at the left and the bottom.
constexpr int32_t kClientLeft = 20;
constexpr int32_t kClientTop = 104;
constexpr int32_t kClientBottom = 20;
// The scroll bar down the panel's right edge.
constexpr int32_t kBarLeft = 45;
constexpr int32_t kBarRight = 10;
constexpr int32_t kBarInset = 10;
// Kept clear of tiles at the client's right, for the scroll bar.
constexpr int32_t kBarRoom = 55;
constexpr int32_t kColumns = 2;
constexpr int32_t kWideColumns = 3;

// The title, centred across the panel.
constexpr float kTitleTop = 15.0f;

// A tile: the picture this far in from its left, the name and the
// description right of it.
constexpr int32_t kIconLeft = 10;
constexpr int32_t kTextGap = 10;
constexpr int32_t kNameTop = 10;
constexpr int32_t kDescriptionTop = 30;
constexpr int32_t kDescriptionRight = 10;
constexpr int32_t kDescriptionBottom = 2;

bool IsAchievementsMode() {
  return SIM_GetPresenter()->GetGameMode() == SIM_Presenter::GAMEMODE_ACHIEVEMENTS;
}

}  // namespace

// --- A tile -------------------------------------------------------------------------------

GUI_Achievement::Places GUI_Achievement::PlacesFor(const RECT& tile) {
  Places at;
  const int32_t half = kIconSize / 2;
  const int32_t centreX = tile.left + kIconLeft + half;
  const int32_t centreY = (tile.top + tile.bottom) / 2;
  at.icon = {centreX - half, centreY - half, centreX + half, centreY + half};
  at.nameX = static_cast<float>(at.icon.right + kTextGap);
  at.nameY = static_cast<float>(tile.top + kNameTop);
  at.description = {at.icon.right + kTextGap, tile.top + kDescriptionTop,
                    tile.right - kDescriptionRight, tile.bottom - kDescriptionBottom};
  return at;
}

GUI_Achievement::GUI_Achievement(SIM_Achievement* achievement)
    : PAchievement(achievement), TextColour(GUI_Host::TextColourBlack) {
  if (achievement) {
    BUnlocked = achievement->IsUnlocked();
    Name = achievement->GetGUIName();
    Description = achievement->GetDescription();
    Icon.SetTexture(achievement->GetImage());
  }
  TextColour = BUnlocked ? GUI_Host::TextColourBlack : kLockedTextColour;
  Icon.Width = Icon.Height = static_cast<float>(kIconSize);
  PDescription = new GUI_TextContainer();
  PDescription->TextColour = TextColour;
  AddChild(PDescription);
}

// The description is a child and goes with the children.
GUI_Achievement::~GUI_Achievement() = default;

void GUI_Achievement::Place(const RECT& rect, const RECT& clip) {
  screenkit::Place(this, rect);
  SetClipRect(clip);
  const Places at = PlacesFor(rect);
  Icon.PlaceVerts(static_cast<float>(at.icon.left), static_cast<float>(at.icon.top),
                  static_cast<float>(at.icon.right), static_cast<float>(at.icon.bottom));
  // The name ends where the description does, dotted when it is longer.
  GUI_GetHost()->SetFont(GUI_Host::FONT_BOLD12);
  const int32_t nameRoom = at.description.right - static_cast<int32_t>(at.nameX);
  ShownName = GetTextEngine()->GetCroppedToDots(std::max(0, nameRoom), Name);
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  PDescription->TextColour = TextColour;
  PDescription->SetClipRect(clip);
  PDescription->Initialise(Description, at.description);
  // A locked achievement's description keeps still: no bar to click.
  if (!BUnlocked) PDescription->PScrollBar->BVisible = false;
}

void GUI_Achievement::Draw() {
  if (!BVisible) return;
  GEngine* engine = GEngine::GetEngine();
  engine->SetPointFilter();
  // The effect only greys the picture; a darker look would come from the
  // sprite's vertex colour, which it multiplies by.
  GUI_ShaderManager* shaders = GUI_GetShaderManager();
  if (!BUnlocked) shaders->StartShader(kLockedEffect);
  Icon.Draw();
  if (!BUnlocked) shaders->EndShader(kLockedEffect);
  engine->SetLinearFilter();
  GUI_Host* host = GUI_GetHost();
  LibTextEngineUTF8* text = GetTextEngine();
  const Places at = PlacesFor(Rect);
  host->SetFont(GUI_Host::FONT_BOLD12);
  text->AddQueueString(ShownName, at.nameX, at.nameY, TextColour, 0.0f, LibTextEngine::ALIGN_LEFT);
  host->SetFont(GUI_Host::FONT_MEDIUM12);
  DrawChildren();
  text->ProcessTextQueue(-1);
}

// --- Layout -------------------------------------------------------------------------------

GUI_Achievements::Layout GUI_Achievements::LayoutFor(int32_t width, int32_t height, bool wide) {
  Layout l;
  int32_t panelWidth = kNarrowPanelWidth;
  if (width >= kWideFrom) {
    panelWidth = kWidePanelWidth;
    wide = true;
  } else if (width >= kMiddleFrom) {
    panelWidth = width - kMiddleMargin;
  }
  l.wide = wide;
  int32_t panelHeight = kShortPanelHeight;
  if (height >= kTallFrom) {
    panelHeight = kTallPanelHeight;
  } else if (height >= kMiddleHeightFrom) {
    panelHeight = kMiddlePanelHeight;
  }
  const int32_t left = width / 2 - panelWidth / 2;
  const int32_t top = height / 2 - panelHeight / 2;
  const RECT p = {left, top, left + panelWidth, top + panelHeight};
  l.panel = p;
  l.progress = {p.left + kProgressInset, p.top + kProgressTop, p.right - kProgressInset,
                p.top + kProgressBottom};
  l.client = {p.left + kClientLeft, p.top + kClientTop, p.right, p.bottom - kClientBottom};
  l.scrollBar = {p.right - kBarLeft, l.client.top + kBarInset, p.right - kBarRight,
                 l.client.bottom - kBarInset};
  l.close = {p.right - kCloseLeft, p.top + kCloseInset, p.right - kCloseInset, p.top + kCloseLeft};
  return l;
}

GUI_Achievements::Grid GUI_Achievements::GridFor(const RECT& client, int32_t tiles, bool wide,
                                                 int32_t position) {
  Grid g;
  g.columns = wide ? kWideColumns : kColumns;
  g.columnWidth = std::max(0, (client.right - client.left - kBarRoom) / g.columns);
  const int32_t count = std::max(0, tiles);
  g.rows = (count + g.columns - 1) / g.columns;
  // The rows that fit whole from any row on; the position is brought back
  // so the last of them is the grid's last row.
  const int32_t room = client.bottom - client.top;
  const int32_t fitting = room >= kRowHeight ? room / kRowHeight : 0;
  const int32_t lastStart = std::max(0, g.rows - std::min(fitting, g.rows));
  g.position = std::clamp(position, 0, lastStart);

  int32_t x = client.left;
  int32_t y = client.top;
  int32_t column = 0;
  for (int32_t index = g.position * g.columns; index < count && y < client.bottom; ++index) {
    if (column == 0 && y <= client.bottom - kRowHeight) ++g.visibleRows;
    g.tiles.push_back({index, {x, y, x + g.columnWidth, y + kRowHeight}});
    if (++column == g.columns) {
      column = 0;
      x = client.left;
      y += kRowHeight;
    } else {
      x += g.columnWidth;
    }
  }
  g.maxScroll = g.rows - g.visibleRows;
  return g;
}

// --- Opening and closing ---------------------------------------------------------------------

void GUI_Achievements::Create() {
  // The picture still shows what the player leaves, this window included.
  screenkit::TransitionBeforeLeaving();
  Replace();
  // The control panel is not on the achievements mode's screen, but should
  // the window be asked for there, the mode gives way to the main menu.
  if (IsAchievementsMode()) SIM_GetPresenter()->SetGameMode(SIM_Presenter::GAMEMODE_MAINMENU);
  new GUI_Achievements();  // the window manager's from now on
}

// The mode changes screens behind a transition of its own, taken before
// the switch while the window still shows.
void GUI_Achievements::CreateScreen() {
  Replace();
  new GUI_Achievements();  // the window manager's from now on
}

void GUI_Achievements::CloseScreen() { Replace(); }

void GUI_Achievements::Close(uintptr_t /*value*/) {
  screenkit::CloseFullScreen<GUI_Achievements>();
  if (IsAchievementsMode()) SIM_GetPresenter()->SetGameMode(SIM_Presenter::GAMEMODE_MAINMENU);
}

// --- The window ---------------------------------------------------------------------------

GUI_Achievements::GUI_Achievements() : GUI_SingleInstance(this) {
  SIM_GetAchievements()->Initialise();
  screenkit::ShowFullScreen(this);

  PProgress = std::make_unique<GUI_AchievementProgress>();
  PProgress->Initialise();
  PScrollBar = new GUI_ScrollingWindow(GUI_ScrollingWindow::VERTICAL);
  AddChild(PScrollBar);
  PCloseButton = screenkit::AddCloseCross(this, Close, 0);

  Background.AddShadow();
  Background.SetTexture(kBackgroundTexture);
  const std::string title = GTranslation::GetString(kTitleKey);
  Title = title.substr(0, Utf8CutBytes(title, kTitleBytes));
  Resize();
  Populate();
}

// The tiles are owned here, not as children: the shown ones leave the
// children first. Every way out took the transition's picture already,
// while the window showed.
GUI_Achievements::~GUI_Achievements() {
  for (const std::unique_ptr<GUI_Achievement>& tile : Tiles)
    if (tile->PParent == this) RemoveChild(tile.get());
  Shown.clear();
  Tiles.clear();
  Leave();
  PProgress.reset();
}

void GUI_Achievements::Populate() {
  for (const std::unique_ptr<SIM_Achievement>& achievement :
       SIM_GetAchievements()->GetAchievements())
    Tiles.push_back(std::make_unique<GUI_Achievement>(achievement.get()));
  ArrangeIcons();
}

void GUI_Achievements::ArrangeIcons() {
  for (const std::unique_ptr<GUI_Achievement>& tile : Tiles)
    if (tile->PParent == this) RemoveChild(tile.get());
  Shown.clear();
  const Grid g =
      GridFor(ClientRect, static_cast<int32_t>(Tiles.size()), BWide, PScrollBar->ScrollPos);
  for (const Tile& place : g.tiles) {
    GUI_Achievement* tile = Tiles[static_cast<size_t>(place.index)].get();
    tile->Place(place.rect, ClientRect);
    AddChild(tile);
    Shown.push_back(tile);
  }
  PScrollBar->Setup(static_cast<float>(g.rows), static_cast<float>(g.visibleRows));
  PScrollBar->SetMaxScrollPos(g.maxScroll);
  // A position the grid brought back (the screen grew, or the columns
  // changed) is the bar's too.
  if (PScrollBar->ScrollPos != g.position) PScrollBar->SetScrollPos(g.position);
}

void GUI_Achievements::Resize() {
  GEngine* engine = GEngine::GetEngine();
  const int32_t width = engine->GetWidth();
  const int32_t height = engine->GetHeight();
  SetPosition(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
  const Layout l = LayoutFor(width, height, BWide);
  BWide = l.wide;
  PanelRect = l.panel;
  ClientRect = l.client;
  if (PProgress) {
    screenkit::Place(PProgress.get(), l.progress);
    PProgress->Resize();
  }
  Background.SetPosition(l.panel, kFrameCorner, true);
  screenkit::Place(PScrollBar, l.scrollBar);
  screenkit::Place(PCloseButton, l.close);
  if (PCloseButton) PCloseButton->PlaceSprite();
  GUI_WindowBase::Resize();
  // The next frame lays the grid out in the new room.
  if (PScrollBar) PScrollBar->Changed = true;
}

void GUI_Achievements::Draw() {
  if (!BVisible) return;
  if (PScrollBar->Changed) {
    ArrangeIcons();
    PScrollBar->Changed = false;
  }
  GUI_GetFlag()->Draw();
  Background.Draw();
  GUI_Host* host = GUI_GetHost();
  LibTextEngineUTF8* text = GetTextEngine();
  host->SetFont(GUI_Host::FONT_BLACK18);
  text->AddQueueString(Title, static_cast<float>(PanelRect.left),
                       static_cast<float>(PanelRect.top) + kTitleTop, GUI_Host::TextColourBlack,
                       static_cast<float>(PanelRect.right - PanelRect.left),
                       LibTextEngine::ALIGN_CENTRE);
  text->ProcessTextQueue(-1);
  // Its text is drawn here, before the tiles' clip.
  PProgress->Draw();
  text->ProcessTextQueue(-1);
  GEngine* engine = GEngine::GetEngine();
  engine->ClipViewport(ClientRect);
  host->SetFont(GUI_Host::FONT_MEDIUM12);
  DrawChildren();
  text->ProcessTextQueue(-1);
  engine->RestoreViewport();
  DrawButtons();
}

// The wheel is the grid's, wherever the pointer is: a description that
// scrolls has its own bar.
void GUI_Achievements::MouseWheelUp() { PScrollBar->ScrollUp(); }

void GUI_Achievements::MouseWheelDown() { PScrollBar->ScrollDown(); }
