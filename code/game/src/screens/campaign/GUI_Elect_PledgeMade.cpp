/*
 * Shows what a pledge just made is expected to do to each voter group, with its current figure,
 * target figure and turns. Predict works out one row per group, and the constructor sizes the
 * dialog from the number of rows before it places anything. Figures and rows are computed once at
 * construction, so Draw only queues finished texts and does not follow later changes in the
 * simulation.
 */
#include "GUI_Elect_PledgeMade.h"

#include "GTranslation.h"
#include "GUI_Host.h"
#include "GUI_PledgeDetails.h"
#include "GUI_PledgeEffect.h"
#include "GUI_TextContainer.h"
#include "SIM_ManifestoPledge.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "TextEngineUTF8.h"
#include "Utils.h"

namespace {

std::string Cut(const std::string& text) {
  // The limit is in bytes, and the cut falls at the end of a character so that a multi-byte one is
  // not split.
  return text.substr(0, Utf8CutBytes(text, GUI_Elect_PledgeMade::kTextLimit));
}

// "<label> <figure>".
std::string Figure(const char* key, const std::string& figure) {
  // The limit covers label, blank and figure together.
  return Cut(std::string(GTranslation::GetString(key)) + " " + figure);
}

}  // namespace

std::vector<GUI_Elect_PledgeMade::Prediction> GUI_Elect_PledgeMade::Predict(
    const SIM_ManifestoPledge& pledge) {
  std::vector<Prediction> rows;
  SIM_Neuron* target = SIM_Neuron::GetNeuronFromName(pledge.GetTarget());
  // An unknown target gives no rows; the dialog still opens, at the height for none.
  if (!target) return rows;
  const float amount = pledge.GetAmount();
  // Predicting an effect may recompute its output: the list is copied so
  // nothing it does can move the walk.
  const std::vector<SIM_NeuralEffect*> outputs = target->GetOutputs();
  for (SIM_NeuralEffect* effect : outputs) {
    const SIM_Neuron* group = effect->GetTarget();
    // A target can feed other kinds of neuron too; only its effects on voter groups become rows.
    if (!group || group->GetType() != SIM_Neuron::NEURON_VOTERTYPE) continue;
    const float x = effect->GetDesiredInput();
    // The amount is a share of the present input, not a fixed step: 0.5 with an amount of 0.2
    // becomes 0.6, while 0.9 would reach 1.08 and is held at 1. An input of 0 stays 0.
    const float promised = Clamp01(x + x * amount);
    // Read before the prediction, which may recompute the output this is compared with.
    const float now = effect->GetEffect();
    const float change = effect->PredictEffectFromInput(promised) - now;
    // The row holds the difference from today's effect, scaled as a made pledge is, and not the
    // new effect itself.
    rows.push_back(
        {group->GetGUIName(), NoNaN(change * SIM_ManifestoPledge::GetMadeEffectScale())});
  }
  return rows;
}

int32_t GUI_Elect_PledgeMade::HeightFor(size_t rows) {
  // Each row adds kRowHeight to a fixed remainder, which has to leave room for the explanation
  // above the rows and the figures below them.
  return kRowHeight * static_cast<int32_t>(rows) + kBaseHeight +
         static_cast<int32_t>(kTopMargin + kBottomMargin) + kFiguresRoom;
}

void GUI_Elect_PledgeMade::Create(SIM_ManifestoPledge* pledge) {
  // Runs before the new dialog is built, so the two do not overlap; a null pledge ends here and
  // does the same as Close.
  Replace();
  if (pledge) new GUI_Elect_PledgeMade(pledge);
}

void GUI_Elect_PledgeMade::Close() { Replace(); }

GUI_Elect_PledgeMade::GUI_Elect_PledgeMade(SIM_ManifestoPledge* pledge)
    : GUI_Dialog(true), GUI_SingleInstance(this), PPledge(pledge) {
  const SIM_Neuron* target = SIM_Neuron::FindFirstNamed(pledge->GetTarget());
  const std::vector<Prediction> predictions = Predict(*pledge);
  SetSize(static_cast<float>(kWidth), static_cast<float>(HeightFor(predictions.size())));
  PlaceCentral();
  // The client rectangle follows from the size and position just set, and all the placing below
  // reads it, so this order matters.
  UpdateClientArea();
  const RECT& c = ClientRect;
  for (size_t i = 0; i < predictions.size(); ++i) {
    auto* row = new GUI_PledgeEffect(predictions[i].group, 0.0f, predictions[i].value);
    // Rows start kRowsTop below the client top, exactly where the explanation's rectangle ends.
    const int32_t top = c.top + kRowsTop + kRowHeight * static_cast<int32_t>(i);
    row->SetPosition(static_cast<float>(c.left + kInset), static_cast<float>(top),
                     static_cast<float>(c.right - kInset), static_cast<float>(top + kRowHeight));
    AddChild(row);
    row->Resize();
    Effects.push_back(row);
  }
  // Without a target neuron the title falls back to the pledge's own target name, and the current
  // figure below is taken as 0.
  SetRawTitle(target ? target->GetGUIName() : pledge->GetTarget());
  PDescription = new GUI_TextContainer();
  AddChild(PDescription);
  PDescription->Initialise(GTranslation::GetString(kDescriptionKey),
                           {c.left + kInset, c.top, c.right - kInset, c.top + kRowsTop});
  SetModal(true);
  TurnsText = Figure(kTurnsKey, std::to_string(pledge->GetTurns()));
  CurrentText = Figure(kCurrentKey,
                       GUI_PledgeDetails::FigureText(target, target ? target->GetValue() : 0.0f));
  TargetText = Figure(kTargetKey, GUI_PledgeDetails::FigureText(target, pledge->GetTargetValue()));
}

// The rows and the explanation go with the children.
GUI_Elect_PledgeMade::~GUI_Elect_PledgeMade() { Effects.clear(); }

void GUI_Elect_PledgeMade::Draw() {
  if (!BVisible) return;
  GUI_Dialog::Draw();
  DrawChildren();
  GUI_GetHost()->SetFont(GUI_Host::FONT_MEDIUM12);
  LibTextEngineUTF8* text = GetTextEngine();
  const RECT& c = ClientRect;
  // The figures hang from the client area's bottom, so they keep their place however many rows
  // there are. Current and target share a line, the target starting at the dialog's middle; the
  // turns have the second offset.
  text->AddQueueString(CurrentText, static_cast<float>(c.left + kInset),
                       static_cast<float>(c.bottom - kFirstFigureRise), GUI_Host::TextColourBlack,
                       0.0f, LibTextEngine::ALIGN_LEFT);
  text->AddQueueString(TargetText, static_cast<float>(Rect.left + Rect.right) / 2.0f,
                       static_cast<float>(c.bottom - kFirstFigureRise), GUI_Host::TextColourBlack,
                       0.0f, LibTextEngine::ALIGN_LEFT);
  text->AddQueueString(TurnsText, static_cast<float>(c.left + kInset),
                       static_cast<float>(c.bottom - kSecondFigureRise), GUI_Host::TextColourBlack,
                       0.0f, LibTextEngine::ALIGN_LEFT);
  text->ProcessTextQueue(-1);
}
