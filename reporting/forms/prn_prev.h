#pragma once

// The print preview: `O_PrnPrev`, a form holding one `O_Preview` (the current report page as it
// sits on the printer's paper, zoomed from 10 to 200 percent), the navigation and zoom buttons and
// the status "Page No : n From N" / "صفحة رقم : n من N"; and `TABORT_PRINTING`, the "Printing
// Status" window whose button stops a running print job before its next page.
//
// The preview paints only the page shown (one page picture at a time), so opening page 1,000 of a
// long report costs what opening page 1 does. User-interface thread only.

#include <cstdint>
#include <memory>

#include "forms/pre_form.h"
#include "platform/ui/control.h"
#include "platform/ui/graphics.h"

namespace zyl {

namespace platform {
class CustomPanel;
class Label;
}  // namespace platform

class O_CustomReport;
class O_ROForm;

class O_Preview : public platform::WinControl {
 public:
  // A white view of the report's pages on the current printer's page; with no printer the page is
  // 0 by 0 pixels.
  O_Preview(platform::Component* owner, O_CustomReport* report);

  int ZoomRatio() const { return F_ZoomRatio; }
  void ZoomRatio(int zoom);
  int CurrentPage() const { return F_CurrentPage; }
  // Ignored for a page outside the report.
  void CurrentPage(int page);
  bool FitToPage() const { return F_FitToPage; }
  void FitToPage(bool on) { F_FitToPage = on; }
  int Page_Width() const { return F_Pagew; }
  int Page_Height() const { return F_Pageh; }
  // The printer page picture of the current page (screen pixels, before zoom).
  const platform::Bitmap& Page_Picture() const { return F_Meta; }
  // Paints the current page into the page picture again.
  void Rebuild();

  // Moves the page shown by that many pixels (down or right when positive), within the page.
  void Scroll_By(platform::ScrollBarKind kind, int pixels);

  void paint(platform::Canvas& canvas) override;
  void bounds_changed() override;
  // The bars' arrows move a line, a click beside the thumb a view, a drag where it is dropped; the
  // wheel three lines a notch (sideways with Shift).
  void scroll(platform::ScrollBarKind kind, platform::ScrollCode code, int pos) override;
  void mouse_wheel(platform::ShiftState shift, int delta, int x, int y, bool& handled) override;

 private:
  O_CustomReport* F_Report;  // not owned
  platform::Bitmap F_Meta;
  int F_ZoomRatio = 100;
  int F_CurrentPage = 0;
  int F_Pagew = 0, F_Pageh = 0;
  bool F_FitToPage = true;
  void Set_Ranges();
  // The last position of the bar in that direction: the zoomed page and its frame less the view.
  int Scroll_End(platform::ScrollBarKind kind) const;
};

class O_PrnPrev : public o_preForm {
 public:
  O_PrnPrev(platform::Component* owner, O_ROForm& rep_form);

  O_Preview* Viewer() const { return F_Viewer; }
  int CurrentPage() const { return F_CurrentPage; }
  int Zoom() const { return F_Zoom; }
  void First();
  void Prev();
  void Next();
  void Last();
  void Zoom_In();
  void Zoom_Out();
  void Set_Buttons();
  void Update_Status_Bar();
  std::string Status_Text() const;

  void Language_Changed(T_Language language) override;

 protected:
  void Set_Form_Defaults() override;
  void KeysHandling(std::uint16_t& key, platform::ShiftState shift) override;

 private:
  O_ROForm* F_Rep_form;
  O_CustomReport* f_report;
  O_Preview* F_Viewer = nullptr;
  platform::CustomPanel* F_Status_Bar = nullptr;
  int F_CurrentPage = 0;
  int F_Zoom = 100;
  void Go(int page);
};

class TABORT_PRINTING : public o_preForm {
 public:
  explicit TABORT_PRINTING(platform::Component* owner, T_Language language);
  bool Aborted() const { return F_Aborted; }
  void Abort() { F_Aborted = true; }
  void Show_Page(int i, int n);
  platform::Label* Page_Label() const { return f_page_label; }

 private:
  bool F_Aborted = false;
  platform::Label* f_page_label = nullptr;
};

}  // namespace zyl
