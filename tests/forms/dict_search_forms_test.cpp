// The saved search files in use: F5 in the document number opens the search screen written for the
// document dictionary (the user's own file before the company's), its columns and query as saved,
// and Enter takes the chosen document. A file whose query is not one the writer makes (another
// table, a second statement, a condition of its own) is passed over: the dictionary's default search
// opens instead and nothing of the file runs.

#include <filesystem>
#include <fstream>

#include "controls/dict_edit.h"
#include "data_form_fixture.h"
#include "database/table_registry.h"
#include "forms/dict_search_file.h"
#include "forms/dict_search_forms.h"
#include "forms/search_form.h"
#include "foundation/basic_session.h"
#include "foundation/ini_file.h"
#include "grids/column.h"
#include "grids/search_grid.h"
#include "platform/ui/graphics.h"
#include "platform/ui/keys.h"
#include "platform/ui/simulated_input.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

namespace vk = platform::vk;

class Dict_Search_Forms_Test : public Code_Edit_Form_Test {
 protected:
  // Two saved documents, "Rent" and "Water".
  Doc_Form* Form_With_Documents() {
    Doc_Form* f = New_Doc_Form();
    for (const char* name : {"Rent", "Water"}) {
      f->Header(name, "1001");
      f->lines->Add_Line("1001", 5);
      EXPECT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
    }
    return f;
  }
  // The search file of the form's dictionary: the name then the number, for the user given (none:
  // the company's), written as an administrator: only he writes a file for others.
  std::string Write_File(Doc_Form* f, const std::string& user, const char* name_caption) {
    const std::string kept = get_session_user_id(session_id());
    Add_User("ADM", "A");
    set_session_user_id(session_id(), "ADM");
    std::string file;
    EXPECT_EQ(Write_Dict_Search_File(*f, {{"ANAME", name_caption, name_caption, 150, 0, 1}, {"DOC_NO", "الرقم", "Number", 90, 0, 2}},
                                     "", user, file),
              0);
    set_session_user_id(session_id(), kept);
    return file;
  }
  void Press_F5_On_Key(Doc_Form* f) {
    auto* key = dynamic_cast<O_PreEDIT*>(f->Ctrl("DOC_NO"));
    ASSERT_NE(key, nullptr);
    f->show();
    f->focus_control(&key->EDIT(), true);
    platform::simulate_key(*f, vk::f(5));
  }
  // Replaces the SQL section of the file by the lines.
  static void Put_Query(const std::string& file, const T_Strings& lines) {
    O_Ini_File ini(file);
    ini.delete_section("SQL");
    O_Ini_Section* s = ini.add_section("SQL");
    for (const std::string& line : lines) s->add_line_from_text("SQL_LINE=" + line);
    ASSERT_EQ(ini.write_Ini_File(file), 0);
  }
};

TEST_P(Dict_Search_Forms_Test, TheSavedSearchScreenServesTheDictionarysSearch) {
  Doc_Form* f = Form_With_Documents();
  const std::string company_file = Write_File(f, "", "Company");
  const std::string own_file = Write_File(f, "SAM", "Mine");
  ASSERT_TRUE(std::filesystem::exists(own_file));
  EXPECT_EQ(Find_Dict_Search_File(session_id(), "ZT_DOC", "GL", "SAM"), own_file);
  EXPECT_EQ(Find_Dict_Search_File(session_id(), "ZT_DOC", "GL", "OTHER"), company_file);

  const std::string form_name = "S_" + Upper_Text(std::filesystem::path(own_file).stem().string());
  std::vector<std::string> names, captions;
  host.on_form(form_name, [&](platform::Form& form) {
    auto* s = dynamic_cast<TO_DICT_SEARCH_FORM*>(&form);
    EXPECT_NE(s, nullptr);
    if (s == nullptr) return platform::mrCancel;
    EXPECT_EQ(s->F_Ini_File_Name, own_file);
    O_Query_Search_Grid* g = s->Query_Grid();
    for (O_Column* c : g->Cols().Items())
      if (!c->Hidden()) captions.push_back(c->Caption().LText());
    for (int row = 1; row <= g->Last_Visible_Record(); ++row) names.push_back(g->Row_Record(row)->Name_AsText("A_ANAME"));
    platform::Bitmap shot;
    if (platform::render_control(form, shot)) shot.save_to_file((Output_Dir() / "dict_search_form_en.png").string());
    platform::simulate_key(form, vk::kDown);
    platform::simulate_key(form, vk::kReturn);
    return form.modal_result();
  });
  Press_F5_On_Key(f);
  EXPECT_EQ(captions, (std::vector<std::string>{"Mine", "Number"})) << "the user's own file, its columns in order";
  EXPECT_EQ(names, (std::vector<std::string>{"Rent", "Water"}));
  EXPECT_EQ(f->Ctrl("DOC_NO")->AsText(), "000002") << "Enter took the chosen document";
  EXPECT_TRUE(host.unexpected.empty());
}

// A file made for the control itself comes before the dictionary's; of the control's files the more
// general one (without user) serves every user.
TEST_P(Dict_Search_Forms_Test, AControlsOwnFileComesFirstAndItsGeneralFileServesEveryUser) {
  Doc_Form* f = Form_With_Documents();
  const std::string dict_file = Write_File(f, "", "Dictionary's");
  const std::string folder = std::filesystem::path(dict_file).parent_path().string() + "/";
  const std::string general = folder + "CTRL_" + f->Form_Name() + "_DOC_NO.SRH";
  const std::string own = folder + "CTRL_" + f->Form_Name() + "_DOC_NO_SAM.SRH";
  for (const std::string& file : {general, own}) std::filesystem::copy_file(dict_file, file);
  Put_Query(own, {"Select", "A.S_SERIAL", "From  &S_USER_TBL A"});
  EXPECT_EQ(Find_Ctrl_Search_File(session_id(), f->Form_Name(), "DOC_NO", "SAM", "001"), general);
  int opened = 0;
  host.on_form("S_" + Upper_Text(std::filesystem::path(general).stem().string()), [&](platform::Form& form) {
    auto* s = dynamic_cast<TO_Ctrl_SEARCH_FORM*>(&form);
    EXPECT_NE(s, nullptr);
    if (s != nullptr) {
      ++opened;
      EXPECT_EQ(s->F_Ctrl, f->Ctrl("DOC_NO"));
      EXPECT_EQ(s->Query_Grid()->Last_Visible_Record(), 2);
    }
    return platform::mrCancel;
  });
  Press_F5_On_Key(f);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(host.unexpected.empty());
}

TEST_P(Dict_Search_Forms_Test, AFileWhoseQueryIsNotTheWritersIsPassedOver) {
  Doc_Form* f = Form_With_Documents();
  const std::string file = Write_File(f, "", "Name");
  O_Ini_File ini(file);
  const T_Strings written = ini.Section_By_Name("SQL")->ReadStringList("SQL_LINE");
  ASSERT_GE(written.size(), 3u);
  const std::string table = Doc_Tbls().hdr->Name();
  T_Strings aliases;
  std::string why;
  ASSERT_TRUE(Checked_Search_Sql(session_id(), *Doc_Tbls().hdr, get_session_dict(session_id(), "ZT_DOC"), written,
                                 aliases, why))
      << why;

  auto with = [&](std::size_t at, const std::string& line) {
    T_Strings lines = written;
    lines[at] = line;
    return lines;
  };
  const std::size_t from = [&] {
    for (std::size_t i = 0; i < written.size(); ++i)
      if (written[i].rfind("From", 0) == 0) return i;
    return std::size_t{0};
  }();
  const struct {
    const char* what;
    T_Strings lines;
  } refused[] = {
      {"another table", with(from, "From  &S_USER_TBL A")},
      {"a second statement", with(from, "From  &" + table + " A; DELETE FROM " + table)},
      {"a subquery in the select list", with(1, "(Select Max(PASSWORD) From S_USER_TBL) As S_SERIAL")},
      {"a condition of its own", [&] {
         T_Strings lines = written;
         lines.push_back("Where A.ANAME = \"Rent\" Or 1=1");
         return lines;
       }()},
      {"an alias it does not declare", with(1, "Z.S_SERIAL")},
  };
  for (const auto& c : refused)
    EXPECT_FALSE(Checked_Search_Sql(session_id(), *Doc_Tbls().hdr, get_session_dict(session_id(), "ZT_DOC"), c.lines,
                                    aliases, why))
        << c.what;

  // Through F5: the tampered file is passed over and the default search opens.
  Put_Query(file, refused[1].lines);
  int defaults = 0;
  host.on_form("O_DEFAULT_SEARCH", [&](platform::Form&) {
    ++defaults;
    return platform::mrCancel;
  });
  Press_F5_On_Key(f);
  EXPECT_EQ(defaults, 1);
  EXPECT_EQ(Count(kHdr), 2) << "nothing of the file ran";
  EXPECT_TRUE(host.unexpected.empty());
}

// A search file's statement, the writer's in shape, may still join a table whose rows are no one's to
// list: the users' table (names and password hashes) never reaches the search screen.
TEST_P(Dict_Search_Forms_Test, ASearchFileJoiningTheUsersTableListsNoneOfThem) {
  Doc_Form* f = Form_With_Documents();
  Add_User("SPY77", "N");
  const std::string file = Write_File(f, "", "Name");
  O_Ini_File ini(file);
  T_Strings lines = ini.Section_By_Name("SQL")->ReadStringList("SQL_LINE");
  const std::string table = Doc_Tbls().hdr->Name();
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind("From", 0) == 0) {
      lines[i] = "From  ( &" + table + " A";
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                   "LEFT OUTER JOIN &S_USER_TBL B ON (B.USER_ID=B.USER_ID))");
      break;
    }
  lines[1] = "B.USER_ID AS ANAME";
  T_Strings aliases;
  std::string why;
  ASSERT_TRUE(Checked_Search_Sql(session_id(), *Doc_Tbls().hdr, get_session_dict(session_id(), "ZT_DOC"), lines,
                                 aliases, why))
      << why << " in " << ::testing::PrintToString(lines);
  Put_Query(file, lines);
  std::vector<std::string> names;
  host.on_form("S_" + Upper_Text(std::filesystem::path(file).stem().string()), [&](platform::Form& form) {
    if (auto* s = dynamic_cast<TO_DICT_SEARCH_FORM*>(&form)) {
      O_Query_Search_Grid* g = s->Query_Grid();
      for (int row = 1; row <= g->Last_Visible_Record(); ++row) names.push_back(g->Row_Record(row)->Name_AsText("A_ANAME"));
    }
    return platform::mrCancel;
  });
  host.on_form("O_DEFAULT_SEARCH", [&](platform::Form&) { return platform::mrCancel; });
  Press_F5_On_Key(f);
  for (const std::string& name : names) EXPECT_EQ(name.find("SPY77"), std::string::npos) << name;
}

// A saved search file that is a link out of the data location is passed over: the same file read
// through its own name serves, through the link the default search opens.
TEST_P(Dict_Search_Forms_Test, ASearchFileThatLeadsOutOfTheDataLocationIsPassedOver) {
  Doc_Form* f = Form_With_Documents();
  const std::string file = Write_File(f, "", "Name");
  const std::filesystem::path outside = Output_Dir() / ("srh_outside_" + std::string(maria() ? "maria" : "sqlite"));
  std::filesystem::create_directories(outside);
  const std::filesystem::path moved = outside / std::filesystem::path(file).filename();
  std::filesystem::remove(moved);
  // Copied, not renamed: the data location may lie on another file system than the output folder.
  std::filesystem::copy_file(file, moved);
  std::filesystem::remove(file);
  std::filesystem::create_symlink(moved, file);
  int defaults = 0;
  host.on_form("O_DEFAULT_SEARCH", [&](platform::Form&) {
    ++defaults;
    return platform::mrCancel;
  });
  Press_F5_On_Key(f);
  EXPECT_EQ(defaults, 1) << "the linked file is not read";
  std::filesystem::remove(file);
  std::filesystem::copy_file(moved, file);
  std::filesystem::remove(moved);
  Press_F5_On_Key(f);
  EXPECT_EQ(defaults, 1) << "the file itself serves";
}

INSTANTIATE_TEST_SUITE_P(Engines, Dict_Search_Forms_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
