#pragma once
// A unit field that records the value of each report it raises.
#include <vector>

#include "ui/unitControl.h"

namespace ui_tests {

class RecordingUnitField : public unitControl::unitControl {
 public:
  using unitControl::unitControl;
  std::vector<double> reports;

 protected:
  void valueChanged() override { reports.push_back(doubleValue()); }
};

}  // namespace ui_tests
