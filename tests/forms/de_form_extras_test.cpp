// The smaller commands of a definition form: the data-security form of the record's code (which
// record security then honours), the new-key button, the footer during a save, the control
// attributes of an added sub-form, and the form window sent to the printer.

#include <fstream>
#include <iterator>

#include "data_form_fixture.h"
#include "dictionary/record_security.h"
#include "dictionary/users.h"
#include "forms/data_security_form.h"
#include "grids/column.h"
#include "platform/ui/buttons.h"
#include "platform/ui/graphics.h"
#include "platform/ui/printer.h"
#include "platform/ui/keys.h"
#include "platform/ui/simulated_input.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

class DE_Form_Extras_Test : public Data_Form_Test {
 protected:
  void SetUp() override {
    Data_Form_Test::SetUp();
    if (IsSkipped()) return;
    // SAM is the session's user; ROOT, an administrator, is never restricted and so never listed.
    for (auto [id, aname, lname, type] : {std::tuple{"SAM", "سامي", "Sam", "N"}, {"ALI", "علي", "Ali", "N"},
                                          {"O'NEIL", "أونيل", "O'Neil", "I"}, {"ROOT", "مشرف", "Root", "A"}}) {
      O_Flds row;
      row.Add_Text_Fld("OBJ_TYPE", "U");
      row.Add_Text_Fld("USER_ID", id);
      row.Add_Text_Fld("ANAME", aname);
      row.Add_Text_Fld("LNAME", lname);
      row.Add_Text_Fld("USER_TYPE", type);
      ASSERT_EQ(Add_Rec(session_id(), "GL", "S_USER_TBL", row), 0);
    }
  }
  void TearDown() override {
    set_session_user_id(session_id(), "SAM");
    Data_Form_Test::TearDown();
  }
  void User_Type(const char* user, const char* type) {
    O_Flds key, data;
    key.Add_Text_Fld("OBJ_TYPE", "U");
    key.Add_Text_Fld("USER_ID", user);
    data.Add_Text_Fld("USER_TYPE", type);
    ASSERT_EQ(Update_Rows(session_id(), "S_USER_TBL", &key, "", data), 0);
  }
  // The stored list of the code: "user" per row, in user order.
  std::vector<std::string> Listed(const std::string& code) {
    std::vector<std::string> users;
    O_Query q;
    if (Select_Rows(session_id(), "S_USER_ACCESS_TBL", "A.ID_CODE = \"" + code + "\" And A.DICT_ID = \"ZT_DOC\"", q,
                    false, false, "USER_ID", "A.*", {}) != 0)
      return users;
    for (; q.not_eof(); q.Next()) {
      EXPECT_EQ(q.AsText("COMP_ID"), "001");
      users.push_back(q.AsText("USER_ID"));
    }
    return users;
  }
  // Whether the code is secured for the user, the user's lists loaded afresh as at a log-in.
  T_Logic Secured_For(const char* user, const std::string& code) {
    set_session_user_id(session_id(), user);
    O_Dict* dict = get_session_dict(session_id(), "ZT_DOC");
    EXPECT_EQ(load_user_dict_security(dict, session_id()), 0);
    const T_Logic answer = code_is_secured(session_id(), "ZT_DOC", "", code);
    set_session_user_id(session_id(), "SAM");
    EXPECT_EQ(load_user_dict_security(dict, session_id()), 0);
    return answer;
  }
  Doc_Form* Saved_Doc() {
    Doc_Form* f = New_Doc_Form();
    f->Header("Secured", "1001");
    f->lines->Add_Line("1001", 5);
    EXPECT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
    EXPECT_EQ(Load_Doc(f), 0);
    return f;
  }
  void Save_Png(platform::Form& form, const std::string& name) {
    platform::Application::instance().process_messages();
    platform::Bitmap png;
    ASSERT_TRUE(platform::render_control(form, png));
    png.save_to_file((Output_Dir() / (name + "_" + (maria() ? "maria" : "sqlite") + ".png")).string());
  }
};

TEST_P(DE_Form_Extras_Test, TheDataSecurityFormIsForModuleSuperUsersAndAFilledKey) {
  Doc_Form* f = New_Doc_Form();
  // A normal user: refused, nothing made.
  EXPECT_EQ(f->Show_Data_Access_Form(), MODULE_ADMIN_ONLY);
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().find("-1101 Module Administrator Only Can Access "), std::string::npos) << shown.back();
  EXPECT_EQ(f->Data_Access_Form(), nullptr);
  // A module super user, the key still empty: the form is made and kept, but not shown.
  User_Type("SAM", "M");
  int shows = 0;
  host.on_form("DATA_SECURITY_FORM", [&](platform::Form&) {
    ++shows;
    return 2;
  });
  EXPECT_EQ(f->Show_Data_Access_Form(), EMPTY_KEY_NOT_ALLOWED);
  EXPECT_NE(shown.back().find("-1174 EMPTY KEY VALUE IS NOT ALLOWED"), std::string::npos) << shown.back();
  EXPECT_EQ(shows, 0);
  TData_Security_Form* sec = f->Data_Access_Form();
  ASSERT_NE(sec, nullptr);
  EXPECT_EQ(sec->System_Form(), LOGIC_TRUE);
  const auto& subs = f->Sub_Forms_List();
  EXPECT_NE(std::find(subs.begin(), subs.end(), sec), subs.end());
  // The toolbar's button runs the same command: now for a filled key.
  f->Header("Doc", "1001");
  f->lines->Add_Line("1001", 5);
  ASSERT_EQ(f->Do_Save(), 0);
  ASSERT_EQ(Load_Doc(f), 0);
  f->Panel()->Button("SYS_BTN_USER_ACCESS")->click();
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(f->Data_Access_Form(), sec) << "made once";
  // Freed with the definition form.
  platform::ComponentRef<TData_Security_Form> kept(sec);
  delete f;
  EXPECT_EQ(kept.get(), nullptr);
}

// The user's road through the list: user ids typed into the grid (a lower-case id taken upper-cased,
// an administrator and a user listed twice refused with their messages), a row deleted, "Load Users".
// The list is saved with the record, in its transaction: a vetoed save writes none of it. The rows
// written are those record security reads: a listed user is denied the code (the dictionary lists
// denied codes), an unlisted one is not; the session's own user takes the change once the save
// commits; a user id with a quote is stored as typed; deleting the record deletes its list.
TEST_P(DE_Form_Extras_Test, TheListTypedIntoTheGridIsSavedWithTheRecordAndDeletedWithIt) {
  namespace vk = platform::vk;
  User_Type("SAM", "M");
  Doc_Form* f = Saved_Doc();
  const std::string code = f->Ctrl("DOC_NO")->AsText();
  ASSERT_EQ(code, "000001");
  std::vector<std::string> offered;
  std::string title;
  std::function<void(TData_Security_Form&)> choose;
  host.on_form("DATA_SECURITY_FORM", [&](platform::Form& form) {
    auto& sec = dynamic_cast<TData_Security_Form&>(form);
    sec.show();
    platform::Application::instance().process_messages();
    offered = sec.Listed_Users();
    title = sec.Title().Get(sec.Language());
    choose(sec);
    Save_Png(sec, sec.Language() == T_Language::ARABIC ? "forms_data_security_ar" : "forms_data_security_en");
    EXPECT_EQ(sec.find_component("Save_Btn"), nullptr) << "saved with the record only";
    platform::simulate_click(*dynamic_cast<platform::PushButton*>(sec.find_component("Close_Btn")));
    return 2;
  });
  // A click into the user cell of the row, as the user puts the cursor there.
  auto click_user = [](TData_Security_Form& sec, int row) {
    O_Custom_Grid* grid = sec.User_Access_Grid();
    O_Column* user = grid->get_column_by_id("USER_ID");
    const platform::Rect h = grid->Header_Rect(*user);
    platform::simulate_click(*grid, (h.left + h.right) / 2, grid->Get_data_Cell_Top(*user, row) + 4);
  };
  auto type_user = [&](TData_Security_Form& sec, int row, const char* id) {
    click_user(sec, row);
    platform::simulate_typing(sec, id);
    platform::simulate_key(sec, vk::kReturn);
  };
  auto name_of = [](TData_Security_Form& sec, int row) { return sec.User_Access_Grid()->astext("USER_NAME", row); };
  bool veto = false;
  f->F_ASv_Ev = [&](platform::Component*, T_Logic& ok) {
    if (veto) ok = LOGIC_FALSE;
  };
  int saves = 0;
  auto save_record = [&]() {
    f->Ctrl("ANAME")->AsText("Secured " + std::to_string(++saves));
    return f->Do_Save();
  };

  choose = [&](TData_Security_Form& sec) {
    type_user(sec, 1, "ali");
    EXPECT_EQ(sec.Listed_Users(), (std::vector<std::string>{"ALI"}));
    EXPECT_EQ(name_of(sec, 1), "Ali");
    // An administrator is not a user this list takes; nor is a user listed already.
    shown.clear();
    type_user(sec, 2, "ROOT");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("-1106"), std::string::npos) << shown[0];
    shown.clear();
    type_user(sec, 2, "ALI");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("-1130"), std::string::npos) << shown[0];
    type_user(sec, 2, "O'NEIL");
    EXPECT_EQ(name_of(sec, 2), "O'Neil");
  };
  ASSERT_EQ(f->Show_Data_Access_Form(), 0);
  EXPECT_TRUE(offered.empty());
  EXPECT_EQ(title, "Users Can not Access Data");
  EXPECT_TRUE(Listed(code).empty()) << "nothing written before the record's save";
  veto = true;
  EXPECT_EQ(save_record(), OP_VETOED);
  EXPECT_TRUE(Listed(code).empty()) << "a vetoed save writes none of the list";
  veto = false;
  ASSERT_EQ(save_record(), 0) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Listed(code), (std::vector<std::string>{"ALI", "O'NEIL"}));
  EXPECT_EQ(Secured_For("ALI", code), LOGIC_TRUE);
  EXPECT_EQ(Secured_For("O'NEIL", code), LOGIC_TRUE);
  EXPECT_EQ(Secured_For("ALI", "000002"), LOGIC_FALSE);

  // Again, in Arabic: the stored list shows; ALI's row deleted (Ctrl+Delete), SAM typed in.
  f->Language(T_Language::ARABIC);
  choose = [&](TData_Security_Form& sec) {
    EXPECT_EQ(name_of(sec, 1), "علي");
    click_user(sec, 1);
    platform::simulate_key(sec, vk::kDelete, platform::ShiftState(platform::Shift::ssCtrl));
    EXPECT_EQ(sec.Listed_Users(), (std::vector<std::string>{"O'NEIL"}));
    type_user(sec, 2, "SAM");
    EXPECT_EQ(sec.Listed_Users(), (std::vector<std::string>{"O'NEIL", "SAM"}));
  };
  O_Dict* dict = get_session_dict(session_id(), "ZT_DOC");
  ASSERT_NE(dict, nullptr);
  // The form starts a new record after a save: the saved one is loaded again.
  ASSERT_EQ(Load_Doc(f), 0);
  ASSERT_EQ(f->Show_Data_Access_Form(), 0);
  EXPECT_EQ(offered, (std::vector<std::string>{"ALI", "O'NEIL"}));
  EXPECT_EQ(title, "مستخدمين غير مسموح لهم إستخدام البيانات");
  ASSERT_EQ(save_record(), 0) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Listed(code), (std::vector<std::string>{"O'NEIL", "SAM"}));
  // SAM is the session's user: his list was loaded again by the save.
  EXPECT_EQ(dict->user_secured_codes(), (T_Strings{code}));
  EXPECT_EQ(code_is_secured(session_id(), "ZT_DOC", "", code), LOGIC_TRUE);
  EXPECT_EQ(Secured_For("ALI", code), LOGIC_FALSE);

  // "Load Users" adds the users not listed (never an administrator), once however often it is
  // pressed. A dictionary that lists the allowed users says so.
  dict->User_Secured_Access_Type = 1;
  f->Language(T_Language::LATIN);
  choose = [](TData_Security_Form& sec) {
    auto* load = dynamic_cast<platform::PushButton*>(sec.find_component("Load_users_Btn"));
    platform::simulate_click(*load);
    platform::simulate_click(*load);
    EXPECT_EQ(sec.Listed_Users(), (std::vector<std::string>{"O'NEIL", "SAM", "ALI"}));
    EXPECT_EQ(sec.User_Access_Grid()->astext("USER_NAME", 3), "Ali");
  };
  ASSERT_EQ(Load_Doc(f), 0);
  ASSERT_EQ(f->Show_Data_Access_Form(), 0);
  EXPECT_EQ(title, "Users Can only Access Data");
  ASSERT_EQ(save_record(), 0);
  EXPECT_EQ(Listed(code), (std::vector<std::string>{"ALI", "O'NEIL", "SAM"}));

  // The record deleted: its list with it.
  ASSERT_EQ(Load_Doc(f), 0);
  ASSERT_EQ(f->Do_Delete(), 0) << (shown.empty() ? "" : shown.back());
  EXPECT_TRUE(Listed(code).empty());
}

TEST_P(DE_Form_Extras_Test, TheNewKeyButtonIsHiddenAtStartAndShownOnRequest) {
  Doc_Form* f = New_Doc_Form();
  O_Bar_Btn* new_key = f->Panel()->Button("SYS_BTN_NEW_KEY");
  ASSERT_NE(new_key, nullptr);
  EXPECT_FALSE(new_key->visible());
  f->Show_New_Key_Btn();
  EXPECT_TRUE(new_key->visible());
  f->Hide_New_Key_Btn();
  EXPECT_FALSE(new_key->visible());
}

// While the record is written the footer says so; afterwards it tells the record's state again,
// whether the save committed or was rolled back.
TEST_P(DE_Form_Extras_Test, TheFooterSaysSavingDuringASaveAndTheRecordStateAfter) {
  Doc_Form* f = New_Doc_Form();
  ASSERT_EQ(f->footer_panel_label_ltext(), "New Record ");
  std::string during_a, during_l;
  bool veto = false;
  f->F_ASv_Ev = [&](platform::Component*, T_Logic& ok) {
    during_a = f->footer_panel_label_atext();
    during_l = f->footer_panel_label_ltext();
    if (veto) ok = LOGIC_FALSE;
  };
  f->Header("Footer", "1001");
  f->lines->Add_Line("1001", 5);
  ASSERT_EQ(f->Do_Save(), 0);
  EXPECT_EQ(during_l, "Saving.......");
  EXPECT_EQ(during_a, "جاري عملية الحفظ");
  EXPECT_EQ(f->footer_panel_label_ltext(), "New Record ");
  // A loaded record whose save is vetoed: the footer says it exists.
  ASSERT_EQ(Load_Doc(f), 0);
  during_l.clear();
  veto = true;
  f->Ctrl("ANAME")->AsText("changed");
  EXPECT_EQ(f->Do_Save(), OP_VETOED);
  EXPECT_EQ(during_l, "Saving.......");
  EXPECT_EQ(f->footer_panel_label_ltext(), "Existing Record ");
}

// A small form added to the document form as a sub-form.
class Note_Sub_Form : public O_Form {
 public:
  Note_Sub_Form(platform::Component* owner, std::string_view sid, const std::string& name) : O_Form(owner) {
    set_name(name);
    form_data().session_id = std::string(sid);
    new O_IFFrmProp(this);
    static const T_Form_Decl decl{.Id = "ZT_NOTE_SUB",
                                  .Columns = 1,
                                  .Ctrls = {{.Id = "SUB_NOTE", .ACaption = "ملاحظة", .LCaption = "Note"},
                                            {.Id = "SUB_REF", .ACaption = "مرجع", .LCaption = "Ref", .Row = 1}}};
    Build_Form_Decl(*this, decl, 0);
    Complete_Creation();
  }
  O_Control* Ctrl(std::string_view id) { return dynamic_cast<O_Control*>(Get_Control(id)); }
};

// The document form's attribute rows reach an added sub-form's controls (the user's row over the
// all-users row); a system sub-form takes none; one control takes its row on request.
TEST_P(DE_Form_Extras_Test, AnAddedSubFormsControlsTakeTheFormsAttributeRows) {
  auto add = [&](const char* user, const char* name, const char* lcaption) {
    Add_Ctrl_Attr_Row("ZT_DOC_FORM", user, name, {{"CTRL_LCAPTION", lcaption}});
  };
  // "NO" sorts after "SAM" descending and "AL" before: the user's row must win either way.
  add("SAM", "SUB_NOTE", "Sam's note");
  add("NO", "SUB_NOTE", "Everyone's note");
  add("NO", "SUB_REF", "Reference");
  add("NO", "ANAME", "Title");
  Doc_Form* f = New_Doc_Form();
  EXPECT_EQ(f->Ctrl("ANAME")->Ctrl_Caption(T_Language::LATIN), "Title");

  auto* sub = new Note_Sub_Form(&platform::Application::instance(), session_id(), "ZT_NOTE_SUB");
  f->Add_Sub_Form(sub);
  EXPECT_EQ(sub->Ctrl("SUB_NOTE")->Ctrl_Caption(T_Language::LATIN), "Sam's note");
  EXPECT_EQ(sub->Ctrl("SUB_REF")->Ctrl_Caption(T_Language::LATIN), "Reference");
  EXPECT_EQ(sub->Sub_Form_Parent(), f);
  f->Remove_Sub_Form(sub);
  EXPECT_EQ(sub->Sub_Form_Parent(), nullptr);
  EXPECT_TRUE(f->Sub_Forms_List().empty());

  auto* system_sub = new Note_Sub_Form(&platform::Application::instance(), session_id(), "ZT_NOTE_SYS");
  system_sub->System_Form(LOGIC_TRUE);
  f->Add_Sub_Form(system_sub);
  EXPECT_EQ(system_sub->Ctrl("SUB_NOTE")->Ctrl_Caption(T_Language::LATIN), "Note");
  // One control on request: the row naming it (the user's).
  EXPECT_EQ(f->Load_ACtrl_Attr(*system_sub->Ctrl("SUB_NOTE")), LOGIC_TRUE);
  EXPECT_EQ(system_sub->Ctrl("SUB_NOTE")->Ctrl_Caption(T_Language::LATIN), "Sam's note");
  O_Control* doc_no = f->Ctrl("DOC_NO");
  EXPECT_EQ(f->Load_ACtrl_Attr(*doc_no), LOGIC_FALSE) << "no row names it";
}

TEST_P(DE_Form_Extras_Test, SendingTheFormToThePrinterPrintsItsWindow) {
  Doc_Form* f = New_Doc_Form();
  f->Header("Printed form", "1001");
  f->show();
  const std::filesystem::path pdf = Output_Dir() / (std::string("forms_send2printer_") + (maria() ? "maria" : "sqlite") + ".pdf");
  std::filesystem::remove(pdf);
  auto printer = platform::Printer::to_pdf_file(pdf.string());
  ASSERT_EQ(f->Send_Form2Printer(printer.get()), 0);
  std::ifstream in(pdf, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 1000u);
  EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
  EXPECT_NE(bytes.find("/Type /Page\n"), std::string::npos) << "one page";
  EXPECT_NE(bytes.find("/Count 1"), std::string::npos);
  // The form's window, not an empty page: a drawing of it is embedded.
  EXPECT_NE(bytes.find("/Image"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Engines, DE_Form_Extras_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test
