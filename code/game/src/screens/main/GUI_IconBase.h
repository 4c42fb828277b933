// The map's icons: every policy, statistic and situation on the main
// screen is a shaded disc with the neuron's picture on it, a ring while it
// is lit, and the neuron's name as a tooltip that shows while one of its
// effect lines is drawn. GUI_IconBase is their common class; the kinds
// differ in colours, element name and the window a click opens. The
// voter-group strips derive from it too and draw and hit-test their own way.
//
// Icons belong to no button list: each registers itself with the icon
// registry (GUI_IconManager.h), which runs their hover tests, batches their
// drawing and routes clicks to them. The sectors own and place them. An
// icon reads its neuron while it lives; whoever lets the game's neurons go
// deletes the icons first.
#pragma once

#include "BaseSprite.h"
#include "GUI_ButtonList.h"
#include "PlainTypes.h"

#include <cstdint>
#include <memory>

class GUI_IconConnector;
class SIM_Neuron;
class SIM_Policy;
class SIM_SimValue;
class SIM_Situation;

class GUI_IconBase : public GUI_ButtonBase {
 public:
  using GUI_ButtonBase::SetPosition;

  // The tooltip's own rest delay; only the effect lines ping it, forced.
  static constexpr int32_t kTooltipDelay = 60;
  // Frames the mouse must rest on an icon, more than this, before it lights.
  static constexpr int32_t kHoverRestFrames = 50;
  // The sprites' sides as shares of the icon's side.
  static constexpr float kBaseScale = 1.2f;
  static constexpr float kRingScale = 1.05f;
  static constexpr float kPictureScale = 0.75f;
  // How far the drawn disc reaches from the centre of an icon of half-size
  // h, worked out in the same sums as its sprite, so that a margin rounded
  // up from it always holds.
  static constexpr float DiscReach(float h) { return kBaseScale * (2.0f * h) / 2.0f; }
  // The tooltip's anchor rises by this share of the icon's height above
  // its bottom edge.
  static constexpr float kTooltipRise = 1.0f / 8.0f;
  // The feature that, switched off, keeps hovered icons from lighting.
  static constexpr const char* kMouseOversFeature = "ICON_MOUSEOVERS";

  // Sets the two fixed pictures, makes the connector, registers the icon
  // and gives it an empty anchored tooltip.
  GUI_IconBase();
  // Deletes the connector, leaves the registry and clears the neuron's
  // icon pointer while it still names this icon.
  ~GUI_IconBase() override;

  // The level, the colours, then the base and (lit) ring into the
  // registry's batches; the picture comes from the registry's cache.
  void Draw() override;
  // The button's placement, the tooltip anchored below the centre at once,
  // and the three sprites centred on the icon.
  void SetPosition(float left, float top, float right, float bottom) override;

  // Lit for this frame at full strength; nothing without a connector.
  virtual void Highlight();
  // Back to the registry's fade, the connector and the ring unlit.
  virtual void UnHighlight();
  // The hover test, once a frame after every icon's UnHighlight.
  virtual void Update();
  // The tooltip shows this frame (an effect line touching its ends).
  virtual void Touch();
  // Within half the icon's width (in whole pixels) of its centre.
  virtual bool PointInside(float x, float y) const;

  // Shows the neuron: the tooltip's text becomes its name and the neuron's
  // icon pointer names this icon.
  void SetNeuron(SIM_Neuron* neuron);
  // Lets the neuron go now, for an icon whose deletion waits while its
  // neuron may go first: the connector and its lines go, the icon leaves
  // the registry, and the neuron no longer names it. The icon is not drawn
  // or hovered again; only its deletion is left.
  void ForgetNeuron();
  // The picture, sampled from the registry's cache at the icon's level.
  void DrawCachedIcon();
  // Base, picture and (lit) ring drawn now, not batched: for a pass that
  // redraws chosen elements over a dimmed screen.
  void DrawAtOnce();
  // What Draw would draw at: 255 when lit, else the registry's fade x 255.
  int32_t Level() const;
  // False when the content names a picture no file holds (a mod's slip):
  // the disc then shows plain, not a black square.
  bool HasPicture() const { return Picture.Texture.GetTexture() != nullptr; }

  SIM_Neuron* PNeuron = nullptr;  // not owned
  CTexturedSprite Base;
  CTexturedSprite Ring;
  CTexturedSprite Picture;
  std::unique_ptr<GUI_IconConnector> PConnector;
  float Alpha = 1.0f;
  bool BHighlighted = false;
  LibColor BaseBottom = {255, 255, 255, 255};
  LibColor BaseTop = {255, 255, 255, 255};
  LibColor PictureColour = {24, 24, 24, 255};
  LibColor HoverRing = {48, 128, 180, 255};
  LibColor NegativeRing = {197, 34, 3, 255};
  LibColor PositiveRing = {78, 181, 6, 255};
  LibColor CurrentRing = {255, 255, 255, 0};
  LibColor NormalRing = {255, 255, 255, 0};

 private:
  // Sets the level into the four colours and the colours into the sprites.
  void Colour(int32_t level);
};

class GUI_PolicyIcon : public GUI_IconBase {
 public:
  static constexpr const char* kElementName = "POLICYICON";

  explicit GUI_PolicyIcon(SIM_Policy* policy);
  // The click sound, then the policy's window.
  void Click() override;

  SIM_Policy* PPolicy = nullptr;  // not owned
};

class GUI_SimValueIcon : public GUI_IconBase {
 public:
  static constexpr const char* kElementName = "SIMICON";

  explicit GUI_SimValueIcon(SIM_SimValue* value);
  // The button's click (the tutorial hears the name), the click sound, then
  // the statistic's window.
  void Click() override;

  SIM_SimValue* PSimValue = nullptr;  // not owned
};

class GUI_SituationIcon : public GUI_IconBase {
 public:
  static constexpr const char* kElementName = "SITICON";

  explicit GUI_SituationIcon(SIM_Situation* situation);
  // As the statistic's, with the situation's window.
  void Click() override;

  SIM_Situation* PSituation = nullptr;  // not owned
};
