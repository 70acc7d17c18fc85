#pragma once

// A document form on a real data location (SQLite, and MariaDB when a server is given): a header
// table keyed by an automatically numbered document number, a lines table, and an account table whose
// codes may be held with an alternate. The test form is an O_DEForm declared like every designed form;
// its lines are the first-layer grid with the rows kept by the form's own line records (the
// data-bound grid will hold them itself).

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../database/db_fixture.h"
#include "controls/data_control.h"
#include "database/query.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/sessions.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/login.h"
#include "dictionary/users.h"
#include "forms/de_form.h"
#include "forms/form_decl.h"
#include "forms/form_lines.h"
#include "forms/form_props.h"
#include "forms/record_locks.h"
#include "forms/search_form.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/message_box.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "grids/custom_grid.h"
#include "platform/ui/application.h"
#include "platform/ui/modal_host.h"

namespace zyl::test {

inline constexpr const char* kHdr = "ZT_DOC_HDR";
inline constexpr const char* kLines = "ZT_DOC_LINES";
inline constexpr const char* kAcc = "ZT_DACC_TBL";

struct Doc_Tables {
  O_Comp_Info comp;
  std::unique_ptr<O_Table_Info> hdr, lines, acc;
  Doc_Tables() {
    hdr = test_db::Test_Sys_Table(kHdr, "ZDH", comp);
    lines = test_db::Test_Sys_Table(kLines, "ZDL", comp);
    acc = test_db::Test_Sys_Table(kAcc, "ZDA", comp);
    Register_Table_Schema(kHdr, {"DOC_NO;C;20", "ANAME;C;100", "REF_ACC;C;20", "POSTED;C;1", "REC_OWNER;C;1", "IS_TEMPLATE;C;1"},
                          {{"DOC_NO"}});
    Register_Table_Schema(kLines, {"DOC_NO;C;20", "LINE_NO;N;10", "ACC_ID;C;20", "AMOUNT;N;20"},
                          {{"DOC_NO", "LINE_NO"}});
    Register_Table_Schema(kAcc, {"ACC_ID;C;20", "ANAME;C;100", "HELD;C;1", "S_ALTERNATE_ID;C;20", "DETAILED;C;1",
                                 "LNAME;C;100", "ASHORT;C;40", "LSHORT;C;40"},
                          {{"ACC_ID"}});
  }
};

inline Doc_Tables& Doc_Tbls() {
  static Doc_Tables tables;
  return tables;
}

// The form's line grid: the plain steps of a data-entry grid.
class Lines_Grid : public O_Custom_Grid {
 public:
  explicit Lines_Grid(platform::Component* owner) : O_Custom_Grid(owner) { Set_Ctrl_Type(); }
  void Set_Ctrl_Type() override { F_Control_Type = T_Control_Type::IS_GRID; }
};

// The rows of the grid, stored in the lines table under the header's document number.
class Grid_Lines : public I_Form_Lines {
 public:
  explicit Grid_Lines(Lines_Grid* grid) : grid_(grid) {}
  std::string Lines_Name() const override { return "LINES"; }
  int Filled_Lines() const override {
    int n = 0;
    for (int r = 1; r <= grid_->Row_Count(); ++r)
      if (!Trim_Text(grid_->astext("ACC_ID", r)).empty()) ++n;
    return n;
  }
  void Check_Required(std::vector<std::string>& a, std::vector<std::string>& l) override {
    if (Filled_Lines() == 0) {
      a.push_back("الأسطر لا يمكن ترك الجدول خاليا");
      l.push_back("Lines Grid Cant not be empty");
    }
  }
  T_Result Save_Lines(std::string_view sid, std::string_view module, const O_Flds& key) override {
    const std::string doc = key.Name_AsText("DOC_NO");
    O_Flds old;
    old.Add_Text_Fld("DOC_NO", doc);
    if (const T_Result r = Delete_Rows(sid, kLines, &old, ""); r != 0) return r;
    int line = 0;
    for (int r = 1; r <= grid_->Row_Count(); ++r) {
      if (Trim_Text(grid_->astext("ACC_ID", r)).empty()) continue;
      O_Flds row;
      row.Add_Text_Fld("DOC_NO", doc);
      row.Add_Num_Fld("LINE_NO", ++line);
      row.Add_Text_Fld("ACC_ID", grid_->astext("ACC_ID", r));
      row.Add_Num_Fld("AMOUNT", grid_->asnum("AMOUNT", r));
      if (const T_Result res = Add_Rec(sid, module, kLines, row); res != 0) return res;
    }
    return 0;
  }
  T_Result Retrieve_Lines(std::string_view sid, const O_Flds& key) override {
    Clear_Lines();
    T_Bound_Values bound;
    O_Query q;
    const T_Strings cond{"A.DOC_NO = " + Bind_Slot(bound, platform::Value(key.Name_AsText("DOC_NO")))};
    const T_Result r = Select_Rows(sid, kLines, "", q, false, false, "LINE_NO", "A.*", cond, &bound);
    if (r == -1225) return 0;
    if (r != 0) return r;
    for (; q.not_eof(); q.Next()) {
      const int row = Next_Row();
      grid_->astext("ACC_ID", row, q.AsText("ACC_ID"));
      grid_->asnum("AMOUNT", row, q.AsNum("AMOUNT"));
    }
    return 0;
  }
  T_Result Delete_Lines(std::string_view sid, const O_Flds& key) override {
    O_Flds k;
    k.Add_Text_Fld("DOC_NO", key.Name_AsText("DOC_NO"));
    return Delete_Rows(sid, kLines, &k, "");
  }
  void Clear_Lines() override {
    grid_->Delete_Rows_data();
  }
  std::vector<T_Line_Code_Use> Code_Uses() const override {
    std::vector<T_Line_Code_Use> uses;
    for (int r = 1; r <= grid_->Row_Count(); ++r)
      if (!Trim_Text(grid_->astext("ACC_ID", r)).empty())
        uses.push_back({"ZT_DACC", grid_->astext("ACC_ID", r), r, "", ""});
    return uses;
  }
  // The grid keeps one empty row for entry: it is filled first.
  int Next_Row() {
    if (grid_->Row_Count() == 1 && Trim_Text(grid_->astext("ACC_ID", 1)).empty()) return 1;
    return grid_->Add_Empty_Row();
  }
  void Add_Line(const std::string& acc, long double amount) {
    const int row = Next_Row();
    grid_->astext("ACC_ID", row, acc);
    grid_->asnum("AMOUNT", row, amount);
  }

 private:
  Lines_Grid* grid_;
};

inline const T_Form_Decl& Doc_Decl() {
  static const T_Form_Decl decl{.Id = "ZT_DOC_FORM",
                                .ACaption = "مستند تجربة",
                                .LCaption = "Test document",
                                .Width = 600,
                                .Columns = 2,
                                .Ctrls = {
                                    {.Id = "DOC_NO",
                                     .Kind = T_Decl_Kind::dkCode,
                                     .Dict_Fld = "ZT_DOC",
                                     .ACaption = "رقم المستند",
                                     .LCaption = "Document no."},
                                    {.Id = "REF_ACC",
                                     .Kind = T_Decl_Kind::dkCode,
                                     .Dict_Fld = "ZT_DACC",
                                     .ACaption = "الحساب",
                                     .LCaption = "Account",
                                     .Col = 1},
                                    {.Id = "ANAME",
                                     .Dict_Fld = "ANAME",
                                     .ACaption = "البيان",
                                     .LCaption = "Description",
                                     .Row = 1,
                                     .Span = 2},
                                    // Not stored: a test makes it the document date when it needs one.
                                    {.Id = "DOC_DATE",
                                     .Kind = T_Decl_Kind::dkDate,
                                     .Dict_Fld = "DOC_DATE",
                                     .ACaption = "التاريخ",
                                     .LCaption = "Date",
                                     .Row = 2},
                                }};
  return decl;
}

// The document form: header controls from the declaration, the grid of lines under them.
class Doc_Form : public O_DEForm {
 public:
  // own_lines false: the form's lines are registered by the caller (a data-bound grid).
  explicit Doc_Form(platform::Component* owner, std::string_view sid, bool own_lines = true) : O_DEForm(owner) {
    form_data().session_id = std::string(sid);
    form_data().owner_module_id = "GL";
    prop = new O_DEFrmProp(this);
    prop->Id(Doc_Decl().Id);
    prop->Default_Events = true;
    const T_Form_Layout layout = Build_Form_Decl(*this, Doc_Decl(), O_Custom_Bar::kHeight);
    grid = new Lines_Grid(this);
    grid->set_name("LINES");
    grid->set_parent(this);
    const int width = std::max(600, client_width());
    grid->set_bounds(8, layout.Client_Height, width - 16, 150);
    grid->Language(T_Language::LATIN);
    auto* acc = grid->Add_column("ACC_ID", T_Control_Type::IS_EDIT);
    acc->Caption().Assign("الحساب", "Account");
    acc->Order(1);
    acc->Col_Width(140);
    auto* amount = grid->Add_column("AMOUNT", T_Control_Type::IS_NUM_EDIT);
    amount->Caption().Assign("المبلغ", "Amount");
    amount->Order(2);
    amount->Decimals(2);
    amount->Col_Width(140);
    grid->Adjust_Grid();
    grid->Height_In_Rows(5);
    set_client_size(width, layout.Client_Height + 160);
    lines = std::make_unique<Grid_Lines>(grid);
    if (own_lines)
      Add_Form_Lines(lines.get());
    else
      grid->set_visible(false);
    Master_Table_Info(Doc_Tbls().hdr.get());
    Dict_ID("ZT_DOC");
    Bind("DOC_NO", "DOC_NO", 1);
    Bind("REF_ACC", "REF_ACC", 0);
    Bind("ANAME", "ANAME", 0);
  }
  // Two such forms are open at once in a test; both carry the designed form's name.
  std::string Form_Name() const override { return "ZT_DOC_FORM"; }
  O_Control* Ctrl(std::string_view id) { return dynamic_cast<O_Control*>(Get_Control(id)); }
  void Header(const std::string& name, const std::string& ref = "") {
    Ctrl("ANAME")->AsText(name);
    Ctrl("REF_ACC")->AsText(ref);
  }
  // Runs with each number drawn, before this save's insert (another user storing it first).
  std::function<void(const std::string& number)> On_Number_Drawn;
  T_Result Get_Next_Auto_Number(O_Control& key) override {
    const T_Result r = O_DEForm::Get_Next_Auto_Number(key);
    if (r == 0 && On_Number_Drawn) On_Number_Drawn(key.AsText());
    return r;
  }
  O_DEFrmProp* prop;
  Lines_Grid* grid;
  std::unique_ptr<Grid_Lines> lines;

 private:
  void Bind(std::string_view id, std::string_view field, int key_order) {
    O_Control* c = Ctrl(id);
    c->Fld_Name(std::string(field));
    c->F_Saved2Disk = true;
    c->F_Key_Order = key_order;
    c->Load_From_Dict();
  }
};

// The document's numbered key dictionary and the account dictionary, in the module "GL".
inline void Register_Doc_Dicts() {
  auto doc = New_Dict({.Id = "ZT_DOC",
                       .Format = {.Length = 6, .Pad_Zero = '1'},
                       .Fld_Names = "DOC_NO",
                       .Auto_Type = T_Auto_Number_Type::atContinous});
  doc->Master_Table_Info(Doc_Tbls().hdr.get());
  register_module_dict("GL", std::move(doc));
  auto acc = New_Dict({.Id = "ZT_DACC", .Name_AFld_Name = "ANAME", .Name_LFld_Name = "ANAME", .Fld_Names = "ACC_ID"});
  acc->Master_Table_Info(Doc_Tbls().acc.get());
  register_module_dict("GL", std::move(acc));
}

// A data location with the tables, the two dictionaries and a session user.
class Data_Form_Test : public test_db::Db_Test {
 protected:
  void SetUp() override {
    Db_Test::SetUp();
    if (IsSkipped()) return;
    platform::Application::instance().set_modal_host(&host);
    Set_Message_Dialog([this](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
      shown.push_back(text);
      return LOGIC_TRUE;
    });
    Doc_Tbls();
    create_system_tables();
    test_db::Forget_Table_Answers();
    ASSERT_EQ(Prepare_Data_Location(session_id()), 0);
    for (O_Table_Info* t : {Doc_Tbls().hdr.get(), Doc_Tbls().lines.get(), Doc_Tbls().acc.get()})
      ASSERT_EQ(Prepare_Table(session_id(), *t, *Get_Table_Schema(t->Name())), 0);
    session().comp_id("001");
    set_session_user_id(session_id(), "SAM");
    Register_Doc_Dicts();
    for (auto [id, held, alt] : {std::tuple{"1001", "0", ""}, {"1002", "0", ""}, {"1003", "0", ""},
                                 {"2001", "1", "1001"}, {"3001", "1", "3002"}, {"3002", "1", "3001"},
                                 {"4001", "1", ""}}) {
      O_Flds row;
      row.Add_Text_Fld("ACC_ID", id);
      row.Add_Text_Fld("ANAME", std::string("Account ") + id);
      row.Add_Text_Fld("HELD", held);
      row.Add_Text_Fld("S_ALTERNATE_ID", alt);
      ASSERT_EQ(Add_Rec(session_id(), "GL", kAcc, row), 0);
    }
    DB_On_Progress(LOGIC_FALSE);
  }
  void TearDown() override {
    auto forms = platform::Application::instance().forms();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) delete *it;
    platform::Application::instance().set_modal_host(nullptr);
    Set_Message_Dialog(nullptr);
    Main_Sys_Params().use_concurency('0');
    Remove_Lock_Instance_Services();
    DB_On_Progress(LOGIC_FALSE);
    Db_Test::TearDown();
    Free_Registered_Dicts();
  }

  Doc_Form* New_Doc_Form() { return Open_Form(new Doc_Form(&platform::Application::instance(), session_id())); }
  // Completes and shows a new test form (the plain document form or a variant of it).
  template <class F>
  F* Open_Form(F* f) {
    f->Complete_Creation();
    f->set_full_permission();
    f->Language(T_Language::LATIN);
    f->Activate_Form();
    return f;
  }
  long long Count(const char* table, const std::string& condition = "") {
    O_Query q;
    if (Select_Rows(session_id(), table, condition, q, false, false, "", "A.*", {}) != 0) return 0;
    long long n = 0;
    for (; q.not_eof(); q.Next()) ++n;
    return n;
  }
  // Brings the stored document of that number onto the form: the key look-up's result.
  static T_Result Load_Doc(Doc_Form* f, const std::string& doc = "000001") {
    f->Ctrl("DOC_NO")->AsText(doc);
    return f->Valid_Form_Id(*f->Ctrl("DOC_NO"), "");
  }
  // Where the tests write the PNGs of the forms they render (never a working folder: see
  // Process_Output_Folder).
  static std::filesystem::path Output_Dir() {
    const char* out = std::getenv("ZYL_TEST_OUTPUT");
    std::filesystem::path p = out ? out : "/tmp/zyl-test-output";
    std::filesystem::create_directories(p);
    return p;
  }
  // A user of the type given ("A" administrator, "N" normal) saved with the session.
  void Add_User(const char* id, const char* type) {
    O_User user;
    user.session_id = session_id();
    user.SetId(id);
    user.Local_User_Type = Text2User_Type(type);
    ASSERT_EQ(save_security_object(user), 0);
  }
  // An attribute row of a form's control for a user ("NO": every user), with the fields given.
  void Add_Ctrl_Attr_Row(const char* form, const char* user, const char* ctrl,
                         const std::vector<std::pair<const char*, std::string>>& fields) {
    O_Flds row;
    row.Add_Text_Fld("COMP_ID", get_session_comp_id(session_id()));
    row.Add_Text_Fld("FORM_NAME", form);
    row.Add_Text_Fld("USER_ID", user);
    row.Add_Text_Fld("CHANGED", "1");
    row.Add_Text_Fld("CTRL_NAME", ctrl);
    for (const auto& [name, value] : fields) row.Add_Text_Fld(name, value);
    ASSERT_EQ(Add_Rec(session_id(), "GL", "S_CTRL_ATTR_TBL", row), 0);
  }
  long long Log_Rows(const std::string& op) { return Count("S_TRANS_LOG_TBL", "A.OP_TYPE = \"" + op + "\""); }

  platform::ScriptedModalHost host;
  // The texts of the messages shown (every question is answered OK).
  std::vector<std::string> shown;
  // The record-lock services of the test: this instance's name and the instances still running.
  std::string instance = "T$GL00";
  std::set<std::string> live{"T$GL00", "T$GL01"};
};

// The same, with the program's search services: a declared code box is the code edit (F5 searches).
class Code_Edit_Form_Test : public Data_Form_Test {
 protected:
  void SetUp() override {
    Data_Form_Test::SetUp();
    if (IsSkipped()) return;
    Install_Search_Form_Services();
  }
  void TearDown() override {
    Remove_Search_Form_Services();
    Data_Form_Test::TearDown();
  }
};

}  // namespace zyl::test
