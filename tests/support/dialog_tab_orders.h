// The order Tab walks each settings dialog in, by control id: the fields in reading order, where the fields a
// group box frames go together at the box's place (a box is read as one block, so its radio buttons stay
// together), then OK and Cancel. Disabled controls are passed over when the dialog is open.
#pragma once

#include <utility>
#include <vector>

namespace testing_support {

inline const std::vector<std::pair<int, std::vector<int>>>& statedTabOrders() {
  static const std::vector<std::pair<int, std::vector<int>>> orders{
      {105, {1000, 1001, 1003, 1004, 1005, 1006, 1, 2}},
      {106, {1007, 1010, 1011, 1, 2}},
      {107, {1014, 1013, 1, 2}},
      {110, {1015, 1016, 1017, 1019, 1018, 1020, 1021, 1, 2}},
      {111, {1015, 1016, 1017, 1018, 1019, 1021, 1022, 1020, 1, 2}},
      {112, {1025, 1026, 1027, 1044, 1024, 1023, 1043, 1, 2}},
      {113, {1028, 1029, 1032, 1033, 1030, 1031, 1, 2}},
      {114, {1028, 1029, 1034, 1042, 1032, 1033, 1030, 1031, 1, 2}},
  };
  return orders;
}

}  // namespace testing_support
