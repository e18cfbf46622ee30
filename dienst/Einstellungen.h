// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings file lives below the windows (einstellungen/Einstellungen.h), since the lookup
// and the command-line tool read it too.
#include "einstellungen/Einstellungen.h"
