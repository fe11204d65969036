#pragma once

// Stands in for the desktop's program for text files: records every path handed to it and
// answers as told, so that no test starts a real editor.

#include <string>
#include <vector>

#include "app/QtDialogServices.h"

namespace zendrik::testing {

struct ViewerStandIn {
  std::vector<std::string> opened;
  ViewResult answer;  // opened, unless a test says otherwise

  TextViewer Viewer() {
    return [this](const std::string& path) {
      opened.push_back(path);
      return answer;
    };
  }
};

}  // namespace zendrik::testing
