// One area of government: the ministry whose sector of the main screen shows
// its policies in force, its statistics and its active situations, and whose
// cabinet post's minister runs those policies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class SIM_Minister;
class SIM_Policy;
class SIM_Situation;
class SIM_SimValue;

class SIM_PolicyGroup {
 public:
  // The buffer the translation keys of the names are built in.
  static constexpr size_t kTranslationKeySize = 128;

  virtual ~SIM_PolicyGroup() = default;

  // The row's figures; the display names come from the string table, and
  // the post starts vacant.
  void Initialise(const std::string& name, float startAngle, float endAngle,
                  const std::string& texture, int32_t textureWidth, int32_t textureHeight);

  // The key that policies, statistics, situations and saved games name.
  const std::string& GetName() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }

  // A policy joins its group when it comes into force, once however often
  // it is added, and leaves when it is cancelled.
  void AddPolicy(SIM_Policy* policy);
  void RemovePolicy(SIM_Policy* policy);
  // A situation joins its group when it starts and leaves when it ends.
  // Added twice, it is listed twice; one removal takes every entry.
  void AddSituation(SIM_Situation* situation);
  void RemoveSituation(SIM_Situation* situation);
  // The group's statistics, in the order their rows were read.
  void AddSimValue(SIM_SimValue* value);
  void RemoveSimValue(SIM_SimValue* value);

  const std::vector<SIM_Situation*>& GetSituations() const { return situations_; }
  const std::vector<SIM_Policy*>& GetPolicies() const { return policies_; }
  const std::vector<SIM_SimValue*>& GetSimValues() const { return simValues_; }

  // The minister in the post, or null while it is vacant.
  SIM_Minister* GetMinister() const { return minister_; }
  // Hiring, firing, resigning and loading fill or (with null) clear the post.
  void SetMinister(SIM_Minister* minister) { minister_ = minister; }

  const std::string& GetGUIName() const { return guiName_; }
  // The post as the cabinet screens show it.
  const std::string& GetCabinetName() const { return cabinetName_; }
  const std::string& GetTexture() const { return texture_; }
  // The group's sector of the ring, in degrees.
  float GetStartAngle() const { return startAngle_; }
  float GetEndAngle() const { return endAngle_; }
  // The screen pixels the sector's texture spans.
  int32_t GetTextureWidth() const { return textureWidth_; }
  int32_t GetTextureHeight() const { return textureHeight_; }

 private:
  std::vector<SIM_Situation*> situations_;  // not owned
  std::vector<SIM_Policy*> policies_;       // not owned
  std::vector<SIM_SimValue*> simValues_;    // not owned
  std::string name_;
  std::string guiName_;
  std::string cabinetName_;
  std::string texture_;
  float startAngle_ = 0.0f;
  float endAngle_ = 0.0f;
  SIM_Minister* minister_ = nullptr;  // not owned
  int32_t textureWidth_ = 0;
  int32_t textureHeight_ = 0;
};
