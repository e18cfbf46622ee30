// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of the about box `TForm3`.

#include <string_view>

namespace folian {

inline constexpr std::string_view InfoboxTitel = "Info";
inline constexpr std::string_view Produktname = "Folian";
inline constexpr std::string_view Versionstext = "Version 2.00";
inline constexpr std::string_view InfoboxKnopf = "&Ok";

}  // namespace folian
