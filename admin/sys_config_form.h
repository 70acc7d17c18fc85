#pragma once

// The system configuration form TSys_Config_form (menu form id "SYS_CONFIG_FORM", System Tools):
// the company's names and telephone and its "No Security" flag, the working date, the installation's
// style, the system parameters of module "00" (internal mail, Outlook mail, record locks,
// consolidation, document-number prefix, menu buttons, pictures, form sheets, company logo size,
// password rules) and the messaging settings
// (SMTP and WhatsApp, each with its test button, and the SMS gateway's own settings form).
//
// Rights are checked when the form saves, not only by the menu: an administrator or the main module's
// super user saves; the "No Security" flag (log-in without password) and the working date are an
// administrator's alone, and each change of them writes an audit row. The parameters and the company
// rows are written in one unit of work: the first failure is shown and nothing of the save stays.
// Secrets (the mail password, the gateway token) are password boxes and are stored sealed.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "admin/config_form_base.h"

namespace zyl {

class O_CustomControl;
class O_Company;
class O_Defaults_Ctrls;

class TSys_Config_form : public O_Config_Form_Base {
 public:
  explicit TSys_Config_form(platform::Component* owner);
  ~TSys_Config_form() override;

  // The company and the stored parameters into the controls (start).
  void Start_Config_Form() override;
  // "Save Data  and Exit": 0, or the refusal or first failure (nothing written then).
  T_Result Save_Config() override;
  // The test buttons: OPERATION_DONE or OPERATION_NOT_DONE shown and answered; 0 after the box telling
  // that the test address or number is empty.
  T_Result Test_Mail();
  T_Result Test_Whats();
  // The working date typed: taken for the process by an administrator (audited), refused otherwise.
  T_Result Valid_Today();
  // The company edited: the session's, else the one of the main module and the session's company id.
  O_Company* Company() const;
  // The consolidation company typed: its name shown; one the location lacks is refused (-1072).
  T_Result Show_Consolid_Comp();
  // The consolidation company's search lists the companies other than the running one.
  void CNSLD_COMP_IDSearch_Query_Filter_Event(O_CustomControl& c) const;
  // The images path's button: the folder dialog; the folder chosen becomes the path.
  T_Result IMAGE_PATHUser_Button_Click();
  // "Save" beside the style: the installation's style ("_SYS_STYLE") after the question, switched on,
  // the form closed.
  T_Result Save_Style();
  // "Save Internal Data": the registered table definitions and the form's module's dictionaries as
  // the system's rows, in one unit of work (an administrator's or super user's); -2002 shown, or the
  // refusal or first failure (nothing written then).
  T_Result Save_BtnClick();
  // "Choose Program Icon": the icon chosen becomes the program's, kept in the images folder and
  // read back from there; IMAGE_NOT_CHOSEN when cancelled, -1108 shown when it cannot be kept.
  T_Result Choose_Program_Icon();
  O_Defaults_Ctrls& Defaults_Ctrls() const { return *f_defaults; }
  // The consolidation company's name follows the form's language.
  void Language_Changed(T_Language) override;

 private:
  void Make_Image_Path_Box();
  // The names of a company of the location in the form's language (its id when it has none); empty
  // when there is no such company.
  std::string Consolid_Comp_Name(std::string_view comp_id) const;
  void Fill_Styles();
  // MODULES: the modules whose company settings the form edits (disabled with one); choosing one shows
  // its company.
  void Fill_Modules();
  void Show_Company();
  // The program ended (the main window closed without its question).
  void End_Program();
  std::unique_ptr<O_Defaults_Ctrls> f_defaults;
  T_Logic f_form2tab_shown = LOGIC_FALSE;
  bool f_end_program = false;
  std::vector<std::string> f_module_ids;
  std::string f_module_id;
  T_Logic f_no_secure_shown = LOGIC_FALSE;
};

}  // namespace zyl
