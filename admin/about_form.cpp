/*
 * Builds a small borderless box of two nested panels, with two text lines and a close button on
 * the inner one. The constructor creates the controls from the outside in, sizes the window, lays
 * out the inner panel once by hand and then fills in the texts. Every text and its alignment is
 * set in one method, which runs at construction, at each showing and on a language change, so the
 * controls carry no wording of their own before that.
 */
#include "admin/about_form.h"

#include "forms/form_props.h"
#include "foundation/error_log.h"
#include "platform/ui/buttons.h"
#include "platform/ui/control.h"
#include "platform/ui/form.h"
#include "platform/ui/misc_controls.h"

namespace zyl {

namespace {
constexpr int kAbout_Width = 420;
constexpr int kAbout_Height = 200;
}  // namespace

TABOUT_FORM::TABOUT_FORM(platform::Component* owner) : o_preForm(owner) {
  set_name("ABOUT_FORM");
  auto* prop = new O_PREFrmProp(this);
  prop->Id("ABOUT_FORM");
  prop->Caption().Assign("About Form", "About Form");
  System_Form(LOGIC_TRUE);
  Title().Assign("About Form", "About Form");
  set_border_style(platform::FormBorderStyle::bsNone);
  f_outer = new platform::CustomPanel(this);
  f_outer->set_name("Outer_Frame_Panel");
  f_outer->set_parent(this);
  f_outer->set_bevel_outer(platform::BevelCut::bvRaised);
  f_outer->set_bounds(0, 0, kAbout_Width, kAbout_Height);
  // Hooked only after the outer panel has its bounds, because the handler uses f_inner, which is
  // still null here.
  f_outer->on_resize = [this](platform::Component&) { Outer_Frame_PanelResize(); };
  f_inner = new platform::CustomPanel(f_outer);
  f_inner->set_name("Inner_Panel");
  f_inner->set_parent(f_outer);
  f_inner->set_bevel_outer(platform::BevelCut::bvLowered);
  f_name = new platform::Label(f_inner);
  f_name->set_name("Name_Label");
  f_name->set_parent(f_inner);
  // 368 wide from 16, so the label ends at 384 and leaves 16 pixels free in the 400-wide inner
  // panel.
  f_name->set_bounds(16, 24, kAbout_Width - 52, 24);
  f_version = new platform::Label(f_inner);
  f_version->set_name("Ver_Label");
  f_version->set_parent(f_inner);
  f_version->set_bounds(16, 64, kAbout_Width - 52, 24);
  f_close = new platform::PushButton(f_inner);
  f_close->set_name("Close_Btn");
  f_close->set_parent(f_inner);
  // Placed within the 400 by 180 inner panel: left is (420 - 20 - 110) / 2 = 145, which centres
  // it, and top is 136, so 16 pixels stay free below its 28 height.
  f_close->set_bounds((kAbout_Width - 20 - 110) / 2, kAbout_Height - 20 - 44, 110, 28);
  // A modal showing ends through its modal result, while a plain window has to be closed directly.
  f_close->on_click = [this](platform::Component&) {
    if (modal())
      set_modal_result(platform::mrOk);
    else
      close();
  };
  set_client_size(kAbout_Width, kAbout_Height);
  Outer_Frame_PanelResize();
  Register_Controls();
  SetLanguage();
}

void TABOUT_FORM::Outer_Frame_PanelResize() {
  f_inner->set_bounds(10, 10, f_outer->width() - 20, f_outer->height() - 20);
}

void TABOUT_FORM::do_show() {
  o_preForm::do_show();
  SetLanguage();
}

void TABOUT_FORM::SetLanguage() {
  const bool arabic = Language() == T_Language::ARABIC;
  f_name->set_text(arabic ? "الحسابات العامة" : "General Ledger");
  f_version->set_text(arabic ? "نسخة رقم : " + Version_Caption() : "Release  : " + Version_Caption());
  f_close->set_text(arabic ? "غل&ق" : "Cl&ose");
  const platform::Alignment side = right2left() ? platform::Alignment::taRightJustify : platform::Alignment::taLeftJustify;
  f_name->set_alignment(side);
  f_version->set_alignment(side);
  invalidate();
}

}  // namespace zyl
