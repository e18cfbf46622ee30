// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The beginning of a text file as UTF-8 (whatever byte-order mark it has) and its first line
// split into column names, for the recognition of a format and of a CSV file's columns.

#include <string>
#include <string_view>
#include <vector>

namespace folian::austausch {

// The bytes of a file's beginning as UTF-8: a UTF-8 byte-order mark dropped, UTF-16 (with its
// mark) converted, Windows-1252 converted when the bytes are no UTF-8.
std::string TextanfangAlsUtf8(std::string_view roh);

// The names of the first line: split at the separator it holds (tab, semicolon or comma, tested
// in this order), quotation marks around a name removed ("" inside one is one).
std::vector<std::string> KopfzeileZerlegen(std::string_view text);

}  // namespace folian::austausch
