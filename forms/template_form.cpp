#include "forms/template_form.h"

#include <memory>

#include "controls/choice_controls.h"
#include "controls/dict_edit.h"
#include "database/fields.h"
#include "dictionary/basic_class.h"
#include "dictionary/dict_entry.h"
#include "forms/data_form.h"
#include "forms/dialog_place.h"
#include "foundation/message_box.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "platform/ui/buttons.h"
#include "platform/ui/modal_host.h"

namespace zyl {

namespace {

constexpr int kTempl_Form_Width = 420, kTempl_Form_Height = 170;
// OK refused: the form's table keeps no template flag (the user was told).
constexpr T_Result TEMPLATE_NOT_KEPT = -1;

}  // namespace

TO_Template_Form::TO_Template_Form(platform::Component* owner, O_Form& parent)
    : platform::Form(owner), f_parent(parent) {
  set_name(Form_Id);
  set_client_size(kTempl_Form_Width, kTempl_Form_Height);
  const T_Language language = parent.Language();
  const bool rtl = Lang_Direction(language) == 0;
  set_bidi_mode(rtl ? platform::BiDiMode::bdRightToLeft : platform::BiDiMode::bdLeftToRight);
  set_caption(language == Get_Lang1() ? "نموذج" : "Template");

  f_type = new o_radiogroupbox(this);
  f_type->set_name("TEMPLATE_TYPE");
  f_type->set_parent(this);
  f_type->set_bounds(8, 8, kTempl_Form_Width - 16, 66);
  f_type->add_radio("0", "حفظ", "Save As Template");
  f_type->add_radio("1", "إلغاء", "Unsave Template");
  f_type->add_radio("2", "تحميل", "Load from Template");
  f_type->add_radio("3", "تحميل عام", "Load General");
  f_type->Columns_Count(2);
  // What the record shown is now is what the form proposes to keep. A form whose table keeps no
  // template flag (the chart of accounts) can only start a record from another: "Load General".
  f_keeps_flag = Table_Schema_Has_Column(parent.Master_Table_Info(), "IS_TEMPLATE");
  f_type->RadioChecked(!f_keeps_flag                         ? Load_General
                       : parent.Is_Template() == LOGIC_TRUE ? Save_As_Template
                                                             : Unsave_Template);
  f_type->OnChangeValue = [this](O_Control&) { Choice_Changed(); };

  f_id = new O_EDIT(this);
  f_id->set_name("ID");
  f_id->ID("ID");
  f_id->set_parent(this);
  f_id->session_id_external(parent.session_id());
  f_id->set_bounds(8, 88, kTempl_Form_Width - 16, 21);
  f_id->Caption_Width(110);
  // The form's key: its dictionary, its caption and its search filter.
  if (O_Control* key = parent.Key_Control()) {
    f_id->Caption().Assign(key->Caption().AText(), key->Caption().LText());
    f_id->Dict_ID(!key->Dict_ID().empty() ? key->Dict_ID() : parent.Dict_ID());
    f_id->Load_From_Dict();
    // The code is found as the key's is: its search (F5, or the button), the same search form.
    f_id->F_Search_ID = key->F_Search_ID;
    const auto* key_edit = dynamic_cast<const O_PreEDIT*>(key);
    f_id->Button_Visible((key_edit != nullptr && key_edit->Button_Visible()) ||
                         (f_id->Dictionary() != nullptr && f_id->Dictionary()->Table_Info() != nullptr));
    f_id->F_Search_Filter_Event = key->F_Search_Filter_Event;
    // The key's own narrowing of its search, and for "Load from Template" templates only (the
    // search asks for its conditions afresh each time it opens).
    f_id->F_Search_Query_Filter_Event = [this, key_filter = key->F_Search_Query_Filter_Event](O_CustomControl& c,
                                                                                                O_Flds& record) {
      if (key_filter) key_filter(c, record);
      if (f_type->RadioChecked() != Load_From_Template) return;
      const std::string templates = f_parent.Template_Condition();
      c.F_SQL_Where = Trim_Text(c.F_SQL_Where).empty() ? templates : "(" + c.F_SQL_Where + ") And " + templates;
    };
  }

  auto button = [this](const char* name, const char* arabic, const char* latin, bool arabic_side, int left) {
    auto* b = new platform::PushButton(this);
    b->set_name(name);
    b->set_parent(this);
    b->set_text(arabic_side ? arabic : latin);
    b->set_bounds(left, kTempl_Form_Height - 34, 90, 26);
    return b;
  };
  const bool arabic = language == Get_Lang1();
  f_ok = button("OK_BTN", "موافق", "OK", arabic, rtl ? kTempl_Form_Width - 98 : 8);
  f_cancel = button("CANCEL_BTN", "إلغاء", "Cancel", arabic, rtl ? kTempl_Form_Width - 196 : 106);
  f_ok->on_click = [this](platform::Component&) {
    if (Accept() == 0) set_modal_result(platform::IDOK);
  };
  f_cancel->set_modal_result(platform::IDCANCEL);
  f_cancel->set_cancel(true);
  for (O_Control* c : {static_cast<O_Control*>(f_type), static_cast<O_Control*>(f_id)}) c->Language(language);
  Choice_Changed();
  Place_Dialog_Over(*this, parent);
}

void TO_Template_Form::Choice_Changed() {
  const int choice = f_type->RadioChecked();
  const bool loads = choice == Load_From_Template || choice == Load_General;
  f_id->Ctrl_Mode(loads ? T_Control_Mode::CONTROL_IS_EDITED : T_Control_Mode::CONTROL_IS_DISPLAYED);
}

T_Result TO_Template_Form::Accept() {
  const T_Language language = f_parent.Language();
  switch (f_type->RadioChecked()) {
    case Save_As_Template:
    case Unsave_Template:
    case Load_From_Template:
      if (!f_keeps_flag) {
        // Said rather than done silently: the flag would be lost with the next save.
        Show_Msg(language, "هذه البيانات لا تحفظ كنموذج ، إستخدم تحميل عام",
                 "This data cannot be kept as a template; use Load General");
        return TEMPLATE_NOT_KEPT;
      }
      break;
    default:
      break;
  }
  switch (f_type->RadioChecked()) {
    case Save_As_Template:
      f_parent.Is_Template(LOGIC_TRUE);
      return 0;
    case Unsave_Template:
      f_parent.Is_Template(LOGIC_FALSE);
      return 0;
    case Load_From_Template:
    case Load_General: {
      const std::string code = Trim_Text(f_id->AsText());
      T_Result r = f_id->Empty_Data() == LOGIC_TRUE ? EMPTY_KEY_VALUE : 0;
      if (r == 0) r = f_parent.Load_From_Template(code, f_type->RadioChecked() == Load_From_Template);
      if (r != 0) Show_Error(language, r);
      return r;
    }
    default:
      return 0;
  }
}

T_Result Show_Template_Form(O_Form& parent) {
  // Owned by its form: the code box's search belongs to that form.
  auto form = std::make_unique<TO_Template_Form>(&parent, parent);
  form->show_modal();
  return 0;
}

}  // namespace zyl
