/*
 * Drives real controls on a form as a user would, by simulated typing, keys and clicks, and checks
 * their state, what their handlers report and what they draw. The fixture makes a fresh form for
 * each test, and its add helper puts controls on it. Tests show the form before sending it keys,
 * because those go to its active control. Drawing is judged from pictures of the control, by
 * searching for dark or grey pixels or by comparing two pictures. When ZYL_TEST_OUTPUT names a
 * directory, some tests also save their pictures there.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/draw_grid.h"
#include "platform/ui/edits.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"
#include "platform/ui/lists.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/pages.h"
#include "platform/ui/simulated_input.h"
#include "text_ink.h"

namespace zyl::platform::ZYL_TEST_FILE {
namespace {

class WidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Called for its effect alone: Qt needs its application object before the first widget is
    // made.
    Application::instance();
    form = std::make_unique<Form>(nullptr);
    form->set_client_size(400, 300);
  }
  // The form is both the owner and the parent of the new control, so tests work with plain
  // pointers and normally leave the freeing to the form.
  template <class T>
  T* add(int left, int top) {
    auto* c = new T(form.get());
    c->set_parent(form.get());
    c->set_left(left);
    c->set_top(top);
    return c;
  }
  std::unique_ptr<Form> form;
};

TEST_F(WidgetsTest, EditTypingChangesTextAndSilentSetDoesNotNotify) {
  auto* edit = add<Edit>(10, 10);
  int changes = 0;
  edit->on_change = [&](Component&) { ++changes; };
  form->show();
  ASSERT_EQ(form->active_control(), edit);
  simulate_typing(*form, "ab");
  EXPECT_EQ(edit->text(), "ab");
  // One notice per typed character, so "ab" makes two. The silent setter below leaves the count at
  // 2, and the plain setter brings it to 3.
  EXPECT_EQ(changes, 2);
  edit->set_text_silently("xyz");
  EXPECT_EQ(edit->text(), "xyz");
  EXPECT_EQ(changes, 2);
  edit->set_text("q");
  EXPECT_EQ(changes, 3);
  edit->set_sel_start(0);
  edit->set_sel_length(1);
  EXPECT_EQ(edit->sel_text(), "q");
}

TEST_F(WidgetsTest, UpperCaseEditsMapOnlyLatinLettersAndMaxLengthHolds) {
  auto* edit = add<Edit>(10, 10);
  edit->set_char_case(EditCharCase::ecUpperCase);
  edit->set_max_length(4);
  form->show();
  // Five characters are typed against a limit of four, so the "q" is dropped. The limit counts
  // characters and not bytes: the Arabic letter takes two bytes in UTF-8 but one place here.
  simulate_typing(*form, "aب1zq");
  EXPECT_EQ(edit->text(), "Aب1Z");
}

// Two keys the desktop stamps with the same millisecond (fast typing, a key sent by another program)
// are two keys: each goes through the form's routing.
TEST_F(WidgetsTest, KeysOfTheSameMillisecondAreEachRoutedThroughTheForm) {
  auto* edit = add<Edit>(10, 10);
  edit->set_char_case(EditCharCase::ecUpperCase);
  int previews = 0;
  form->set_key_preview(true);
  form->on_key_press = [&](Component&, char32_t&) { ++previews; };
  form->show();
  ASSERT_EQ(form->active_control(), edit);
  for (const char* ch : {"a", "b", "c"}) {
    // Built by hand rather than through simulate_typing so that the time stamp can be chosen. For
    // "c" the key is Key_A + 2, which is Key_C, and the text passed along is what the edit
    // inserts.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_A + (ch[0] - 'a'), Qt::NoModifier, QString::fromLatin1(ch));
    down.setTimestamp(5000);
    QApplication::sendEvent(edit->native_widget(), &down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_A + (ch[0] - 'a'), Qt::NoModifier, QString::fromLatin1(ch));
    up.setTimestamp(5000);
    QApplication::sendEvent(edit->native_widget(), &up);
  }
  EXPECT_EQ(edit->text(), "ABC");
  EXPECT_EQ(previews, 3);
}

TEST_F(WidgetsTest, ClearingASelectionThatIsNotThereChangesNothing) {
  auto* edit = add<Edit>(10, 10);
  edit->set_text("ABCDEF");
  edit->set_sel_start(2);
  // Only a start was set, so the selection is empty and the call must not delete the character
  // after the caret. Further down, start 1 and length 2 cover "BC", which leaves "ADEF".
  edit->clear_selection();
  EXPECT_EQ(edit->text(), "ABCDEF");
  edit->set_sel_start(1);
  edit->set_sel_length(2);
  edit->clear_selection();
  EXPECT_EQ(edit->text(), "ADEF");
}

// The first and last columns of the control's dark (text) pixels; -1 when there are none.
struct Span {
  int first;
  int last;
};
// Draws the control and walks its columns from left to right. The first dark column sets both ends
// and each later one moves the last end on, so gaps between letters do not matter.
Span ink_span(WinControl& c) {
  Bitmap shot;
  EXPECT_TRUE(render_control(c, shot));
  if (const char* out = std::getenv("ZYL_TEST_OUTPUT")) {
    std::filesystem::create_directories(out);
    // The file name tells the kind of control, its direction and its alignment. The dynamic_cast
    // stands before the static_cast in the condition, so the alignment is asked of an edit only.
    shot.save_to_file(std::string(out) + "/" + (dynamic_cast<Edit*>(&c) ? "edit" : "memo") +
                      (c.use_right_to_left_alignment() ? "_right_to_left" : "_left_to_right") +
                      (dynamic_cast<Edit*>(&c) && static_cast<Edit&>(c).alignment() == Alignment::taRightJustify
                           ? "_right_justified"
                           : "") +
                      ".png");
  }
  int first = -1, last = -1;
  // Leave the frame out: two pixels at each edge.
  for (int x = 3; x < shot.width() - 3; ++x) {
    for (int y = 3; y < shot.height() - 3; ++y) {
      const Color p = shot.pixel(x, y);
      // Each of the three low bytes is one colour channel, and all three must be below half. The
      // test treats them alike, so their order does not matter.
      if ((p & 0xFF) < 0x80 && ((p >> 8) & 0xFF) < 0x80 && ((p >> 16) & 0xFF) < 0x80) {
        if (first < 0) first = x;
        last = x;
        break;
      }
    }
  }
  return {first, last};
}

TEST_F(WidgetsTest, RightToLeftEditsAndMemosShowTheirTextOnTheRight) {
  auto* edit = add<Edit>(10, 10);
  edit->set_width(200);
  auto* memo = add<Memo>(10, 40);
  memo->set_bounds(10, 40, 200, 60);
  form->show();
  for (WinControl* c : {static_cast<WinControl*>(edit), static_cast<WinControl*>(memo)}) {
    SCOPED_TRACE(c->class_name());
    c->set_text("مرحبا");
    const auto ltr = ink_span(*c);
    // With no ink both ends are -1, and the next check, that the text ends left of the middle,
    // would pass on an empty picture.
    ASSERT_GE(ltr.first, 0);
    EXPECT_LT(ltr.last, c->width() / 2) << "left to right, the text starts at the left";
    c->set_bidi_mode(BiDiMode::bdRightToLeft);
    const auto rtl = ink_span(*c);
    ASSERT_GE(rtl.first, 0);
    EXPECT_GT(rtl.first, c->width() / 2) << "right to left, the text starts at the right";
    c->set_bidi_mode(BiDiMode::bdLeftToRight);
  }
  // A right-justified edit that reads right to left puts its text on the left.
  edit->set_alignment(Alignment::taRightJustify);
  edit->set_bidi_mode(BiDiMode::bdRightToLeft);
  const auto flipped = ink_span(*edit);
  ASSERT_GE(flipped.first, 0);
  EXPECT_LT(flipped.last, edit->width() / 2);
}

// A button's shortcut letter of a joining script is not underlined: the underline cut the letter
// off its word ("&بحث" drew its first letter apart), so the caption is drawn as it is without the
// "&". A Latin caption keeps its underlined letter.
TEST_F(WidgetsTest, AButtonsArabicShortcutLetterStaysJoinedToItsWord) {
  // Draws both controls and compares the pictures pixel by pixel. The sizes are compared first,
  // which also keeps the reads inside both pictures.
  const auto same_pixels = [](WinControl& a, WinControl& b) {
    Bitmap one;
    Bitmap two;
    EXPECT_TRUE(render_control(a, one));
    EXPECT_TRUE(render_control(b, two));
    if (one.width() != two.width() || one.height() != two.height()) return false;
    for (int x = 0; x < one.width(); ++x)
      for (int y = 0; y < one.height(); ++y)
        if (one.pixel(x, y) != two.pixel(x, y)) return false;
    return true;
  };
  struct Case {
    const char* with_shortcut;
    const char* without;
    // True where the "&" must leave no trace in the picture, false where the underline must make
    // the two pictures differ.
    bool drawn_alike;
  };
  int top = 10;
  // The form's push buttons and the declared forms' buttons (speed buttons) alike.
  for (bool speed : {false, true}) {
    for (const Case& c : {Case{"&بحث", "بحث", true}, Case{"&Search", "Search", false}}) {
      SCOPED_TRACE(std::string(c.with_shortcut) + (speed ? " speed button" : " push button"));
      // The cast gives both branches of the conditional one type, as pointers to two different
      // button classes have no common type of their own.
      WinControl* with_shortcut = speed ? static_cast<WinControl*>(add<SpeedButton>(10, top)) : add<PushButton>(10, top);
      WinControl* without = speed ? static_cast<WinControl*>(add<SpeedButton>(150, top)) : add<PushButton>(150, top);
      for (WinControl* b : {with_shortcut, without}) {
        // Both buttons of a pair get the same size, row and direction, so only the caption can
        // make their pictures differ.
        b->set_bounds(b->left(), top, 120, 25);
        b->set_bidi_mode(BiDiMode::bdRightToLeft);
      }
      with_shortcut->set_text(c.with_shortcut);
      without->set_text(c.without);
      form->show();
      EXPECT_EQ(same_pixels(*with_shortcut, *without), c.drawn_alike);
      // Earlier buttons stay on the form, so each case takes a new row. The tops are 10, 50, 90
      // and 130, and a height of 25 keeps the rows apart.
      top += 40;
    }
  }
}

TEST_F(WidgetsTest, AControlCannotBePlacedInsideItselfOrItsOwnChild) {
  auto* outer = add<CustomPanel>(0, 0);
  auto* inner = new CustomPanel(form.get());
  inner->set_parent(outer);
  auto* leaf = new Edit(form.get());
  leaf->set_parent(inner);
  // The chain is form, outer, inner, leaf. Each of these moves would make a control its own
  // ancestor: directly, through its child, or by putting the form into a panel it holds.
  EXPECT_THROW(outer->set_parent(outer), std::invalid_argument);
  EXPECT_THROW(outer->set_parent(inner), std::invalid_argument);
  EXPECT_THROW(form->set_parent(outer), std::invalid_argument);
  // A refused move must leave the tree as it was, not half changed.
  EXPECT_EQ(outer->parent(), form.get());
  EXPECT_EQ(inner->parent(), outer);
  EXPECT_EQ(leaf->parent_form(), form.get());
  // Moving a child up to its grandparent is no cycle.
  leaf->set_parent(outer);
  EXPECT_EQ(leaf->parent(), outer);
}

TEST_F(WidgetsTest, PasswordEditsLetNothingBeCopiedOut) {
  auto* edit = add<Edit>(10, 10);
  edit->set_password_char(U'*');
  edit->set_text("secret");
  // A known value goes in first, so that a copy which does nothing can be told from one that
  // empties the clipboard.
  Clipboard::set_as_text("before");
  edit->select_all();
  edit->copy_to_clipboard();
  EXPECT_EQ(Clipboard::as_text(), "before");
  // Zero takes the mask off. The same selection and copy then succeed, which shows that it was the
  // mask that held the text back.
  edit->set_password_char(0);
  edit->select_all();
  edit->copy_to_clipboard();
  EXPECT_EQ(Clipboard::as_text(), "secret");
}

TEST_F(WidgetsTest, ComboListsAndCheckBoxesReportTheUsersChoicesOnly) {
  auto* combo = add<ComboBox>(10, 10);
  int changes = 0;
  combo->on_change = [&](Component&) { ++changes; };
  combo->set_items({"نقدي", "آجل"});
  combo->set_item_index(1);
  EXPECT_EQ(combo->item_index(), 1);
  EXPECT_EQ(changes, 0) << "changes from code are silent";

  auto* box = add<CheckBox>(10, 40);
  int clicks = 0;
  box->on_click = [&](Component&) { ++clicks; };
  form->show();
  simulate_click(*box, 5, 8);
  EXPECT_TRUE(box->checked());
  // The click ticked the box and counted 1, and clearing it from code makes 2. The combo above
  // differs: its index set from code is not reported.
  box->set_checked(false);
  EXPECT_EQ(clicks, 2) << "a change of state from code is reported as a click, as the platform did";

  auto* checks = add<CheckListBox>(10, 70);
  checks->set_items({"one", "two"});
  checks->set_checked(1, true);
  EXPECT_FALSE(checks->checked(0));
  EXPECT_TRUE(checks->checked(1));
}

// A combo's open list belongs under the box from its reading side: a right-to-left list hangs from
// the box's right edge and writes its items from the right, even when its items are wider than the
// box; a left-to-right one hangs from the left edge with its items on the left. The user clicks the
// box open; the list is read as it is drawn; Escape closes it.
TEST_F(WidgetsTest, AnOpenComboHangsFromItsReadingEdgeAndWritesItsItemsFromIt) {
  // The form stands away from the screen's left and top edges and the box has room on both sides.
  // A wide list opened at a screen edge could be shifted to fit, and its edge would no longer meet
  // the box's.
  form->set_client_size(400, 200);
  form->set_left(150);
  form->set_top(100);
  auto* combo = add<ComboBox>(200, 20);
  combo->set_width(120);
  combo->set_items({"مجموعة الأصول الثابتة والمتداولة", "آجل"});
  int form_keys = 0;
  form->set_key_preview(true);
  form->on_key_down = [&](Component&, std::uint16_t&, ShiftState) { ++form_keys; };
  form->show();
  auto* box = static_cast<QComboBox*>(combo->native_widget());
  for (const BiDiMode mode : {BiDiMode::bdRightToLeft, BiDiMode::bdLeftToRight}) {
    const bool rtl = mode == BiDiMode::bdRightToLeft;
    SCOPED_TRACE(rtl ? "right to left" : "left to right");
    combo->set_bidi_mode(mode);
    simulate_click(*combo);
    // Lets the popup be shown and laid out before its geometry and picture are read.
    Application::instance().process_messages();
    ASSERT_TRUE(combo->dropped_down());
    const QRect list = box->view()->window()->geometry();
    // The popup is a window of its own with its geometry in screen coordinates, so the box is
    // mapped to the screen before the two are compared.
    const QRect under = QRect(box->mapToGlobal(QPoint(0, 0)), box->size());
    const QImage shot = box->view()->viewport()->grab().toImage();
    if (const char* out = std::getenv("ZYL_TEST_OUTPUT")) {
      std::filesystem::create_directories(out);
      shot.save(QString::fromStdString(std::string(out) + "/combo_list_" + (rtl ? "rtl" : "ltr") + ".png"));
    }
    // The short second item shows where the items are written from.
    const QRect row = box->view()->visualRect(box->model()->index(1, 0));
    // The row and the picture both use the viewport's coordinates, so no offset is needed. The ink
    // is measured here, while the list is still open.
    const auto [first, last] = zyl::testing::Ink_Columns(shot, row);
    // Escape closes the list and nothing else: the form never hears it.
    simulate_key(*form, vk::kEscape);
    Application::instance().process_messages();
    EXPECT_FALSE(combo->dropped_down());
    EXPECT_EQ(form_keys, 0) << "the list's Escape reached the form";
    // The edge checks depend on this: with equal widths both edges would line up whichever side
    // the list hung from.
    EXPECT_GT(list.width(), under.width()) << "the first item is wider than the box";
    if (rtl)
      EXPECT_EQ(list.right(), under.right()) << "list " << list.left() << ".." << list.right() << ", box "
                                             << under.left() << ".." << under.right();
    else
      EXPECT_EQ(list.left(), under.left());
    // A first column of -1 would pass the left-to-right check below without any text drawn.
    ASSERT_GE(first, 0) << "no text drawn in the list";
    if (rtl)
      EXPECT_GT(last, shot.width() * 3 / 4) << "ink from " << first << " to " << last << " of " << shot.width();
    else
      EXPECT_LT(first, shot.width() / 4) << "ink from " << first << " to " << last << " of " << shot.width();
  }
}

// A check list shows each item's box before anything is ticked, and a click on an item's box ticks it
// and a second clears it, reported to the list's handler; a click on its text only selects it. The box
// stands on the reading side's start: the left, or the right in Arabic.
TEST_F(WidgetsTest, ACheckListShowsItsBoxesAndAClickOnABoxTicksIt) {
  for (const BiDiMode mode : {BiDiMode::bdLeftToRight, BiDiMode::bdRightToLeft}) {
    const bool rtl = mode == BiDiMode::bdRightToLeft;
    SCOPED_TRACE(rtl ? "right to left" : "left to right");
    auto* checks = add<CheckListBox>(10, 10);
    checks->set_bidi_mode(mode);
    checks->set_bounds(10, 10, 200, 100);
    // The first item without a text: whatever its row shows besides its background is its box.
    checks->set_items({"", "two"});
    checks->add_item("three");
    std::vector<int> reported;
    checks->on_click_check = [&](Component&, int index) { reported.push_back(index); };
    form->show();
    Application::instance().process_messages();
    Bitmap shot;
    ASSERT_TRUE(render_control(*checks, shot));
    if (const char* out = std::getenv("ZYL_TEST_OUTPUT")) {
      std::filesystem::create_directories(out);
      shot.save_to_file(std::string(out) + (rtl ? "/check_list_rtl.png" : "/check_list_ltr.png"));
    }
    const Rect first = checks->item_rect(0);
    ASSERT_GT(first.height(), 0);
    // The box's grey frame is the row's only grey ink (the current item's highlight is blue).
    const Point o = checks->client_origin();
    int ink = 0;
    for (int x = first.left; x < first.right; ++x)
      for (int y = first.top; y < first.bottom; ++y) {
        // Item rectangles are relative to the client area while the picture covers the whole
        // control, so the client origin is added.
        const Color c = shot.pixel(o.x + x, o.y + y);
        // Adds 1 for a grey pixel: red below 230, with green and blue each within 10 of it. So
        // 200, 205, 195 counts, while pure white fails on its red of 255.
        ink += red_of(c) < 230 && std::abs(red_of(c) - blue_of(c)) < 10 && std::abs(red_of(c) - green_of(c)) < 10;
      }
    EXPECT_GT(ink, 10) << "the first item's box is drawn before anything is ticked";

    // Gives a point 9 pixels in from the row's reading start and halfway down it. For a row from 0
    // to 180 that is x 9 left to right and x 171 right to left.
    const auto box_of = [&](int index) {
      const Rect r = checks->item_rect(index);
      return Point{rtl ? r.right - 9 : r.left + 9, (r.top + r.bottom) / 2};
    };
    // Clicked out of list order, so the reported indexes show the order of the clicks. Item 2 is
    // the one appended by add_item, which must get a working box too.
    for (const int index : {2, 0}) {
      const Point p = box_of(index);
      simulate_click(*checks, p.x, p.y);
    }
    EXPECT_TRUE(checks->checked(0));
    EXPECT_FALSE(checks->checked(1));
    EXPECT_TRUE(checks->checked(2));
    EXPECT_EQ(reported, (std::vector<int>{2, 0}));
    const Point again = box_of(2);
    simulate_click(*checks, again.x, again.y);
    EXPECT_FALSE(checks->checked(2));
    const Rect text = checks->item_rect(1);
    // The middle of the row is far from the box at either end, so this click must select the item
    // without ticking it.
    simulate_click(*checks, (text.left + text.right) / 2, (text.top + text.bottom) / 2);
    EXPECT_FALSE(checks->checked(1));
    EXPECT_EQ(checks->item_index(), 1);
    form->hide();
    // Freed before the round ends because its handler refers to this round's local vector. The
    // next direction then starts with an unticked list at the same place.
    delete checks;
  }
}

TEST_F(WidgetsTest, DefaultAndCancelButtonsAnswerEnterAndEscapeAndEndModalShowing) {
  ScriptedModalHost host;
  Application::instance().set_modal_host(&host);
  auto* edit = add<Edit>(10, 10);
  auto* ok = add<PushButton>(10, 50);
  ok->set_text("OK");
  ok->set_default(true);
  ok->set_modal_result(mrOk);
  auto* cancel = add<PushButton>(100, 50);
  cancel->set_cancel(true);
  cancel->set_modal_result(mrCancel);
  form->set_name("DIALOG");
  // The script runs while show_modal is under way and plays the user. It returns mrNone itself, so
  // the mrOk that comes back must be from the default button answering Enter.
  host.on_form("DIALOG", [&](Form& f) {
    EXPECT_EQ(f.active_control(), edit);
    simulate_key(f, vk::kReturn);
    return mrNone;
  });
  EXPECT_EQ(form->show_modal(), mrOk);
  host.on_form("*", [&](Form& f) {
    simulate_key(f, vk::kEscape);
    return mrNone;
  });
  // Under the new name the script for "DIALOG", which presses Enter, no longer matches, and the
  // "*" script presses Escape instead.
  form->set_name("OTHER");
  EXPECT_EQ(form->show_modal(), mrCancel);
  // The host is a local object, so the application must let go of it before the test returns.
  Application::instance().set_modal_host(nullptr);
}

TEST_F(WidgetsTest, APageChangeCanBeRefusedAndTabsRunFromTheRightInArabic) {
  auto* pages = add<PageControl>(0, 0);
  pages->set_bounds(0, 0, 300, 200);
  auto* one = new TabSheet(form.get());
  one->set_text("General");
  one->set_page_control(pages);
  auto* two = new TabSheet(form.get());
  two->set_text("Details");
  two->set_page_control(pages);
  // The first sheet added becomes the active page without being chosen, and adding the second does
  // not change that.
  EXPECT_EQ(pages->active_page(), one);
  bool allow = false;
  // The handler reads the local flag by reference, so setting it later changes the answer. The two
  // clicks below are the same and differ only in that flag.
  pages->on_changing = [&](Component&, bool& a) { a = allow; };
  form->show();
  simulate_click(*pages, pages->tab_rect(1).left + 5, 8);
  EXPECT_EQ(pages->active_page(), one);
  EXPECT_TRUE(one->visible());
  allow = true;
  simulate_click(*pages, pages->tab_rect(1).left + 5, 8);
  EXPECT_EQ(pages->active_page(), two);
  EXPECT_FALSE(one->visible());
  const Rect ltr = pages->tab_rect(0);
  pages->set_bidi_mode(BiDiMode::bdRightToLeft);
  const Rect rtl = pages->tab_rect(0);
  // Mirroring turns a distance from the left edge into the same distance from the right: in this
  // 300 wide control, a left of 2 would give a right of 298.
  EXPECT_EQ(rtl.right, pages->width() - ltr.left);
}

TEST_F(WidgetsTest, GridCellsMoveWithKeysUnlessTheOwnerRefuses) {
  auto* grid = add<DrawGrid>(0, 0);
  grid->set_col_count(4);
  grid->set_row_count(6);
  form->show();
  ASSERT_EQ(form->active_control(), grid);
  // The current cell starts at column 1, row 1, so one step down gives row 2.
  simulate_key(*form, vk::kDown);
  EXPECT_EQ(grid->row(), 2);
  grid->on_select_cell = [](Component&, int col, int, bool& can) { can = col != 2; };
  simulate_key(*form, vk::kRight);
  EXPECT_EQ(grid->col(), 1);
  grid->set_bidi_mode(BiDiMode::bdRightToLeft);
  // The refusal of column 2 has to go first, or the move below would be turned down whatever the
  // direction.
  grid->on_select_cell = nullptr;
  simulate_key(*form, vk::kLeft);
  EXPECT_EQ(grid->col(), 2) << "in a right-to-left grid the left arrow moves forward";
  int c = 0, r = 0;
  // The cell's rectangle and the search by point must agree in the mirrored grid too. Both results
  // start at 0, so they cannot match by chance.
  const Rect cell = grid->cell_rect(3, 2);
  ASSERT_TRUE(grid->mouse_to_cell(cell.left + 2, cell.top + 2, c, r));
  EXPECT_EQ(c, 3);
  EXPECT_EQ(r, 2);
}

TEST_F(WidgetsTest, SpeedButtonsOfOneGroupStayDownOneAtATime) {
  auto* a = add<SpeedButton>(0, 0);
  auto* b = add<SpeedButton>(30, 0);
  a->set_group_index(1);
  b->set_group_index(1);
  a->click();
  EXPECT_TRUE(a->down());
  // Only b is clicked; a is released through the group index they share.
  b->click();
  EXPECT_TRUE(b->down());
  EXPECT_FALSE(a->down());
  b->click();
  EXPECT_TRUE(b->down()) << "without allow-all-up the last one stays down";
}

}  // namespace
}  // namespace zyl::platform
