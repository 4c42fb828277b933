#include "SIM_Mission.h"

void SIM_Mission::Load(const std::string& path) { file_ = path; }

// No starting policies are read yet, so none is put into force.
void SIM_Mission::ApplyPolicies() {}
