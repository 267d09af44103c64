// What must hold after every input and every failure: the settings inside the ranges their dialogs and
// commands allow, and the records consistent (counts within capacities, etalon numbers within the table,
// pulses within the series).
#pragma once

#include <string>
#include <vector>

#include "app/model/shell.h"

namespace testing_support {

// One line per broken rule; none when everything holds.
std::vector<std::string> settingsFaults(const app::Settings& settings);
std::vector<std::string> recordFaults(const app::Shell& shell);

// Both lists joined, for one assertion with a readable message.
std::string shellFaults(const app::Shell& shell);

}  // namespace testing_support
