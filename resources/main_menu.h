// The main window's menu: the four popups with their items, captions and command ids.
//
// The menu is data from which the window host builds its menu bar; a chosen item arrives at the window as a
// command with the item's id.
#pragma once

#include <cstdint>
#include <span>

#include "platform/menu_tree.h"

namespace resources {

constexpr std::uint16_t IDR_MAIN_MENU = 104;

// Command ids of the menu items.
constexpr std::uint16_t IDM_CREATE_SERIES = 40001;
constexpr std::uint16_t IDM_NEW_PULSES = 40002;
constexpr std::uint16_t IDM_SAVE_IMAGE = 40003;
constexpr std::uint16_t IDM_EXIT = 40004;
constexpr std::uint16_t IDM_TASK_DETECTION = 40005;
constexpr std::uint16_t IDM_TASK_RECOGNITION = 40006;
constexpr std::uint16_t IDM_TASK_JOINT = 40007;
constexpr std::uint16_t IDM_SERIES_FIXED_WHOLE = 40008;
constexpr std::uint16_t IDM_SERIES_UNFIXED_WHOLE = 40009;
constexpr std::uint16_t IDM_SERIES_FIXED_CUTOFFS = 40010;
constexpr std::uint16_t IDM_SERIES_UNFIXED_CUTOFFS = 40011;
constexpr std::uint16_t IDM_STATISTICAL_SIMULATION = 40012;
constexpr std::uint16_t IDM_ELSE_CREATE_SERIES = 40014;
constexpr std::uint16_t IDM_SHOW_STATISTICAL_SIMULATION = 40015;
constexpr std::uint16_t IDM_SELECT_PULSES = 40016;
constexpr std::uint16_t IDM_PROCESS_SAME = 40017;
constexpr std::uint16_t IDM_PROCESS_NEXT = 40018;
constexpr std::uint16_t IDM_MORE_DETAILS = 40019;
constexpr std::uint16_t IDM_TYPE_MORE_DETAILS = 40020;
constexpr std::uint16_t IDM_FIXED_CASE = 40021;
constexpr std::uint16_t IDM_UNFIXED_CASE = 40022;
constexpr std::uint16_t IDM_REPEAT_DETECTION = 40023;
constexpr std::uint16_t IDM_REPEAT_RECOGNITION = 40024;
constexpr std::uint16_t IDM_REPEAT_JOINT = 40025;
constexpr std::uint16_t IDM_REPEAT_SERIES_PROCESSING = 40026;
constexpr std::uint16_t IDM_TASK_SERIES_PROCESSING = 40027;
constexpr std::uint16_t IDM_SERIES_FIXED_TUPLES = 40028;
constexpr std::uint16_t IDM_SUBSET_SETTINGS = 40029;
constexpr std::uint16_t IDM_DRAWING_SETTINGS = 40030;
constexpr std::uint16_t IDM_VIEW_SERIES_PARAMETERS = 40031;
constexpr std::uint16_t IDM_SERIES_UNFIXED_TUPLES = 40032;
constexpr std::uint16_t IDM_DEBUGGING_REPEAT = 40033;

// Range of the menu's command ids.
constexpr std::uint16_t kFirstMenuCommand = 40001;
constexpr std::uint16_t kLastMenuCommand = 40033;

// The menu IDR_MAIN_MENU: the top-level popups, left to right, with their items and separators. No item
// carries a check mark; window creation sets them.
platform::MenuTree mainMenu();

// Ids of the items of the task group and of the series-type group, whose check marks move together.
std::span<const std::uint16_t> taskMenuGroup();
std::span<const std::uint16_t> seriesTypeMenuGroup();

}  // namespace resources
