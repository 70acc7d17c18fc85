#pragma once

// The posting process forms. Each collects the user's choices and hands them to the ledger's
// posting services (posting.h, module_jvr.h), which check the choices, pick the vouchers and change
// them in one unit of work: the forms add the lists, the keys, the confirmation and the messages.
// Every typed value (dates, voucher numbers, reference numbers) reaches the database bound.
//
// - `TP_GL_New_Post` (form id "P_GL_NEW_POST", "Perform Posting Procedure") and `TP_GL_unPost`
//   ("P_GL_UNPOST", "Cancel Posting Procedure"): JV types moved from the left list to the right one,
//   then by date, voucher number (one type only) or reference number.
// - `TP_GL_MODULE_POSTING` ("P_GL_MODULE_POSTING", "Posting Doc. JV") and `TP_GL_MODULE_UnPOSTING`
//   ("P_GL_MODULE_UNPOSTING", "Cancel Doc. JV Posting"): the other modules' documents waiting in
//   GL_MODULE_JV_TBL posted into vouchers (one per document, or one per dictionary and JV type when
//   optimised), or un-posted.

#include <string>
#include <string_view>
#include <vector>

#include "forms/process_form.h"
#include "foundation/text.h"
#include "ledger/posting.h"

namespace zyl {

class O_Control;
class O_ListBox;
class o_radiogroupbox;

namespace platform {
class PushButton;
}  // namespace platform

inline constexpr T_Result OPERATION_DONE = -2002;      // "Operation Done Successfully"
inline constexpr T_Result OPERATION_NOT_DONE = -2003;  // "Operation Done Not Successfully"

// The shared frame of the two bulk forms.
class TP_GL_Post_Base : public O_PForm {
 public:
  TP_GL_Post_Base(platform::Component* owner, bool unposting);

  O_Control* Ctrl(std::string_view id) const;
  // The JV types of JVR_TYPE_TBL into the left list (type + " " + name), the right list emptied.
  void Fill_Type_Lists();
  // The list buttons: the selected type (or all) from one list to the other.
  void Move_One(int from_index);
  void Move_All();
  void Return_One(int to_index);
  void Return_All();
  // The types of the two lists, in their order.
  const T_Strings& Chosen_Types() const;
  const T_Strings& Other_Types() const;
  O_ListBox* From_List() const { return f_from; }
  O_ListBox* To_List() const { return f_to; }
  o_radiogroupbox* Choose_Group() const { return f_choose; }
  // 0 by date, 1 by number (only with one type chosen), 2 by reference number.
  void Choose(int choice);
  int Choice() const;
  // What the form asks the service to do.
  T_Posting_Request Request() const;
  // The PROCESS key: GL message 14 without types; the confirmation; the run; -2002 or -2003.
  T_Result Fire_Posting_Click();
  T_Result F_Last_Result = 0;
  T_Result Activate_Form() override;
  using O_PForm::Language;
  void Language(T_Language language) override;

 protected:
  void Set_Form_Defaults() override;

 private:
  bool f_filled = false;
  void Refresh_Lists();
  void Run();
  bool f_unposting;
  O_ListBox* f_from = nullptr;
  O_ListBox* f_to = nullptr;
  o_radiogroupbox* f_choose = nullptr;
  platform::PushButton *f_move_one = nullptr, *f_move_all = nullptr, *f_return_one = nullptr,
                       *f_return_all = nullptr;
};

class TP_GL_New_Post : public TP_GL_Post_Base {
 public:
  explicit TP_GL_New_Post(platform::Component* owner) : TP_GL_Post_Base(owner, false) {}
};

class TP_GL_unPost : public TP_GL_Post_Base {
 public:
  explicit TP_GL_unPost(platform::Component* owner) : TP_GL_Post_Base(owner, true) {}
};

// One waiting module document, as the module posting form reads them.
struct T_Waiting_Doc {
  std::string Source_Module, Dict_Id, JV_Type, Doc_Id, Trans_Date;
};
// The waiting documents of GL_MODULE_JV_TBL dated in the range (module and dictionary when given),
// ordered by module, dictionary, type and document; every value bound.
T_Result Read_Waiting_Docs(std::string_view session_id, std::string_view from_date, std::string_view to_date,
                           std::string_view module, std::string_view dict_id, std::vector<T_Waiting_Doc>& docs);

// The modules whose documents the ledger posts, in the order the form lists them.
const std::vector<std::pair<std::string, std::string>>& Posting_Module_Names(T_Language language);
extern const char* const kPosting_Modules[6];

class TP_GL_MODULE_POSTING : public O_PForm {
 public:
  explicit TP_GL_MODULE_POSTING(platform::Component* owner, bool unposting = false);
  O_Control* Ctrl(std::string_view id) const;
  // The choices, as the controls hold them.
  std::string Module() const;
  void Module(std::string_view module_id);
  bool Optimize() const;
  void Optimize(bool on);
  bool Preview() const;
  void Preview(bool on);
  bool JV_Date_Is_Doc_Date() const;
  void JV_Date_Is_Doc_Date(bool on);
  // The PROCESS key: the confirmation, then the run; the documents posted and failed are counted.
  T_Result Fire_Posting_Click();
  int Posted_Count = 0;
  int Failed_Count = 0;
  T_Result F_Last_Result = 0;

 protected:
  void Set_Form_Defaults() override;

 private:
  void Run();
  void Run_UnPosting();
  bool f_unposting;
};

class TP_GL_MODULE_UnPOSTING : public TP_GL_MODULE_POSTING {
 public:
  explicit TP_GL_MODULE_UnPOSTING(platform::Component* owner) : TP_GL_MODULE_POSTING(owner, true) {}
};

}  // namespace zyl
