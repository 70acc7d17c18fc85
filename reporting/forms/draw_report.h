#pragma once

// A scrolling view of a report output form: it shows the report's current page at full size, the
// page area `NetReportWidth` x `ReportHeight` in report pixels, scrolled by its two bars (and by
// the arrow keys). A form may hold several views of the same report; each scrolls on its own.
// User-interface thread only.

#include <cstdint>

#include "platform/ui/control.h"

namespace zyl {

class O_CustomReport;

class O_DrawReport : public platform::WinControl {
 public:
  explicit O_DrawReport(platform::Component* owner);

  O_CustomReport* Report() const { return f_report; }
  // The view shows this report (not owned); the scroll ranges follow it.
  void Report(O_CustomReport* report);
  // Ranges from the report's page size; a right-to-left report starts scrolled fully right.
  void Adjust_Range();
  int HScroll() const;
  int VScroll() const;

  void paint(platform::Canvas& canvas) override;
  void bounds_changed() override;
  void key_down(std::uint16_t& key, platform::ShiftState shift) override;
  void scroll(platform::ScrollBarKind kind, platform::ScrollCode code, int pos) override;

 private:
  O_CustomReport* f_report = nullptr;
  // The ranges from the page and the client size, positions kept within them.
  void Set_Ranges();
};

}  // namespace zyl
