#include "GUI_IconConnector.h"

#include "APP_Input.h"

#include <algorithm>

GUI_IconConnectionManager* GUI_GetIconConnectionManager() {
  static GUI_IconConnectionManager list;
  return &list;
}

void GUI_IconConnectionManager::AddConnector(GUI_IconConnector* connector) {
  AllConnectors.push_back(connector);
}

void GUI_IconConnectionManager::RemoveConnector(GUI_IconConnector* connector) {
  AllConnectors.erase(std::remove(AllConnectors.begin(), AllConnectors.end(), connector),
                      AllConnectors.end());
}

GUI_IconConnector::GUI_IconConnector(GUI_IconBase* icon) : PIcon(icon) {
  GUI_GetIconConnectionManager()->AddConnector(this);
}

GUI_IconConnector::~GUI_IconConnector() { GUI_GetIconConnectionManager()->RemoveConnector(this); }

void GUI_IconConnector::Highlight() {
  if (GetInput()->RestCount < kRestFrames) return;
  BHighlighted = true;
}
