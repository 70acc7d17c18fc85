/*
 * Builds the gateway settings form, fills it and writes it back. Show_SMS_Config checks the user's
 * right, creates the form, gives it the session and runs it modally. The start event calls
 * Load_SMS_Settings, which keeps the real fixed fields in f_stored and puts masked copies into the
 * grid. The save button calls Save_SMS_Settings, which swaps untouched masks for the stored lines,
 * writes the file and only then replaces the shared settings.
 */
#include "messaging/sms_config_form.h"

#include "controls/custom_buttons.h"
#include "controls/data_control.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "dictionary/admin_rights.h"
#include "forms/toolbars.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "grids/custom_grid.h"
#include "messaging/sms.h"
#include "platform/ui/application.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// Built once, on the first call. The ids here are the ones the load and save code looks up as
// text, so a renamed id must be changed in both places.
const T_Form_Decl& Sms_Decl() {
  static const T_Form_Decl decl{
      .Id = "O_SMS_CONFIG_FORM",
      .ACaption = "مواصفات الرسائل القصيرة",
      .LCaption = "SMS Configuration",
      .Width = 560,
      .Columns = 2,
      .Caption_Width = 110,
      .Ctrls = {
          {.Id = "URL", .ACaption = "URL", .LCaption = "URL", .Span = 2},
          {.Id = "MESSAGE_PARAM_NAME", .ACaption = "Msg Param", .LCaption = "Msg Param", .Row = 1},
          {.Id = "MSG_ENCODED", .Kind = dkCheck, .ACaption = "Msg Encoded", .LCaption = "Msg Encoded", .Row = 1,
           .Col = 1},
          {.Id = "NUMBER_PARAM_NAME", .ACaption = "Number Param", .LCaption = "Number Param", .Row = 2},
          {.Id = "SAVE_BTB", .Kind = dkButton, .ACaption = "S&ave", .LCaption = "S&ave", .Row = 2, .Col = 1},
      }};
  return decl;
}

// The fixed fields, one a row.
class O_Params_Grid : public O_Custom_Grid {
 public:
  // Set here because a virtual call made while the base class is being constructed cannot reach
  // this class's override.
  explicit O_Params_Grid(platform::Component* owner) : O_Custom_Grid(owner) { Set_Ctrl_Type(); }
  void Set_Ctrl_Type() override { F_Control_Type = T_Control_Type::IS_GRID; }
};

}  // namespace

TO_SMS_Config_Form::TO_SMS_Config_Form(platform::Component* owner) : O_Form(owner) {
  // A system form: no stored control attributes, internal mail or form security of its own.
  System_Form(LOGIC_TRUE);
  form_data().owner_module_id = "00";
  auto* prop = new O_IFFrmProp(this);
  prop->Id("O_SMS_CONFIG_FORM");
  prop->OnStartForm = [this](platform::Component*) { Load_SMS_Settings(); };
  const T_Form_Layout layout = Build_Form_Decl(*this, Sms_Decl(), O_Custom_Bar::kHeight);
  set_name("O_SMS_CONFIG_FORM");
  const int width = client_width();
  f_grid = new O_Params_Grid(this);
  f_grid->set_name("PARAMS_GRID");
  f_grid->set_parent(this);
  // The grid is not part of the declaration: it starts where the declared controls end and keeps a
  // margin on both sides.
  f_grid->set_bounds(kDecl_Margin, layout.Client_Height, width - 2 * kDecl_Margin, 180);
  f_grid->Append = '1';
  O_Column* params = f_grid->Add_column("PARAMS", T_Control_Type::IS_EDIT);
  params->Caption().Assign("SMS Parameters", "SMS Parameters");
  params->Order(1);
  params->Col_Width(width - 2 * kDecl_Margin - 40);
  params->Single_Value('1');
  f_grid->Adjust_Grid();
  f_grid->Height_In_Rows(6);
  // Uses the grid's height as it stands after Height_In_Rows, so it has to follow that call;
  // before it, the height would be the provisional 180.
  set_client_size(width, layout.Client_Height + f_grid->height() + kDecl_Margin);
  if (auto* save = dynamic_cast<o_button*>(find_component("SAVE_BTB")))
    save->OnClick = [this](platform::Component&) { Execute_Error(Save_SMS_Settings()); };
}

O_Control* TO_SMS_Config_Form::Ctrl(std::string_view id) const {
  // Null when no control has that id or it is of another type, so callers test the result before
  // using it.
  return dynamic_cast<O_Control*>(const_cast<TO_SMS_Config_Form*>(this)->Get_Control(id));
}

namespace {

// What a field's value shows as: the fixed fields carry the gateway's account and password, which the
// form never shows; the mask left in place keeps the stored value.
constexpr std::string_view kMasked_Value = "********";

std::string Masked_Line(const std::string& line) {
  // "password=abc" shows as "password=********". A line without "=" or with nothing after it, such
  // as "flag=", has no value to hide and shows unchanged.
  const std::size_t at = line.find('=');
  if (at == std::string::npos || at + 1 == line.size()) return line;
  return line.substr(0, at + 1) + std::string(kMasked_Value);
}

}  // namespace

void TO_SMS_Config_Form::Load_SMS_Settings() {
  // Emptied before the right is checked, so a refused load leaves no credentials in the form.
  f_stored.clear();
  // An administrator's form: for anybody else it shows nothing and saves nothing.
  O_SMS loaded;
  if (const T_Result refused = loaded.Load_For_Edit(session_id()); refused != 0) {
    Execute_Error(refused);
    if (auto* save = dynamic_cast<o_button*>(find_component("SAVE_BTB"))) save->set_enabled(false);
    return;
  }
  O_SMS& sms = SMS();
  // The shared settings take over what was just read, but only after the right was granted; until
  // then the fields sit in a local object.
  sms = loaded;
  f_stored = sms.Lines();
  if (O_Control* c = Ctrl("URL")) c->AsText(sms.URL);
  if (O_Control* c = Ctrl("MESSAGE_PARAM_NAME")) c->AsText(sms.Message_Param_Name);
  if (O_Control* c = Ctrl("MSG_ENCODED")) c->AsText(sms.Message_Encoded == LOGIC_TRUE ? "1" : "0");
  if (O_Control* c = Ctrl("NUMBER_PARAM_NAME")) c->AsText(sms.To_Param_Name);
  f_grid->Delete_Rows_data();
  for (const std::string& line : sms.Lines()) {
    int row = f_grid->Row_Count();
    // A last row that is still blank is filled instead of leaving a gap above the new one; with no
    // rows, or a filled last row, a row is added.
    if (row == 0 || !Trim_Text(f_grid->astext("PARAMS", row)).empty()) row = f_grid->Add_Empty_Row();
    f_grid->astext("PARAMS", row, Masked_Line(line));
  }
  // Has to come after the filling, so that the loaded values do not count as changes by the user.
  DataChanged(LOGIC_FALSE);
}

T_Result TO_SMS_Config_Form::Save_SMS_Settings() {
  // Built apart: a refused save leaves the shared settings as they were.
  O_SMS sms;
  // A control that cannot be found reads as empty text.
  auto text = [this](const char* id) {
    O_Control* c = Ctrl(id);
    return c ? Trim_Text(c->AsText()) : std::string();
  };
  sms.URL = text("URL");
  sms.Message_Param_Name = text("MESSAGE_PARAM_NAME");
  sms.Message_Encoded = text("MSG_ENCODED") == "1" ? LOGIC_TRUE : LOGIC_FALSE;
  sms.To_Param_Name = text("NUMBER_PARAM_NAME");
  for (int row = 1; row <= f_grid->Row_Count(); ++row) {
    std::string line = Trim_Text(f_grid->astext("PARAMS", row));
    if (line.empty()) continue;
    // A field whose mask was left keeps its stored value (the first stored field of that name).
    const std::size_t at = line.find('=');
    // The text after the "=" must equal the mask exactly. Anything else, even a mask with one
    // character added, is taken as a newly typed value.
    if (at != std::string::npos && std::string_view(line).substr(at + 1) == kMasked_Value) {
      // The name keeps its "=", so "pass=" finds "pass=x" but not "password=x".
      const std::string name = line.substr(0, at + 1);
      for (const std::string& stored : f_stored)
        if (stored.rfind(name, 0) == 0) {
          line = stored;
          break;
        }
    }
    sms.Add(line);
  }
  const T_Result result = sms.Save2Ini(session_id());
  // On failure the form stays open with the user's input, and the shared settings are not touched.
  if (result != 0) return result;
  SMS() = sms;
  close();
  return 0;
}

void Show_SMS_Config(std::string_view session_id) {
  // The gateway's credentials are an administrator's: anybody else is told so and sees no form.
  if (const T_Result refused = check_admin_right(session_id, T_Admin_Need::Administrator); refused != 0) {
    Show_Error(O_Main_Data().Current_Language, refused);
    return;
  }
  auto* form = new TO_SMS_Config_Form(&platform::Application::instance());
  // Tells after the modal run whether the form still exists, so that one already destroyed is not
  // deleted a second time.
  platform::ComponentRef<TO_SMS_Config_Form> alive(form);
  // The session must be set before the form starts: loading uses it for the right check and for
  // the file's path.
  form->session_id(session_id);
  form->Complete_Creation();
  form->set_full_permission();
  form->Show_Form(LOGIC_TRUE, LOGIC_TRUE);
  if (alive) delete alive.get();
}

}  // namespace zyl
