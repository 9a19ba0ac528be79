// The messages of the site list's readers and writer, shared by the picker
// and the list editor.
#pragma once

#include "catalogue/ObservingSite.h"

class QWidget;

namespace nocturva {

inline constexpr const char *kSiteListFile = "LOCATION.CSV";

// Reads LOCATION.CSV of the working directory. On an error shows its
// message over parent and returns false. maxRows as readSiteList; the
// picker also refuses a file without rows. The long-name caption ends with
// a period in both; the missing-file caption is the same in both.
bool readSiteListShowingErrors(QWidget *parent, std::vector<ObservingSite> &sites,
                               std::optional<std::size_t> maxRows, bool refuseEmpty);

// The message of a failed write of LOCATION.CSV.
void showSiteListWriteFailure(QWidget *parent);

}  // namespace nocturva
