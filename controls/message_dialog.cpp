#include "controls/message_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/globals.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "platform/ui/application.h"
#include "platform/ui/bidi_text.h"
#include "platform/ui/buttons.h"
#include "platform/ui/canvas.h"
#include "platform/ui/color.h"
#include "platform/ui/graphics.h"
#include "platform/ui/misc_controls.h"

namespace zyl {

namespace {

using namespace platform;

constexpr int kIconSize = 32;
// Layout in dialog units: margins, spacing between the text and its neighbours, button size and gap.
constexpr int kHorzMargin = 8;
constexpr int kVertMargin = 8;
constexpr int kHorzSpacing = 10;
constexpr int kVertSpacing = 10;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonSpacing = 4;

// The desktop's message font. Linux desktops publish no message font the program can read, so the
// dialog takes the face the old desktop used for its message boxes (mapped to an installed family
// with Arabic glyphs by the platform).
Font Message_Font() {
  Font f;
  f.set_name("Segoe UI");
  f.set_size(9);
  return f;
}

// Dialog units to pixels, rounded to nearest as the platform's dialog units are.
int Horz_Units(int units, const Size& avg) {
  return (units * avg.width + 2) / 4;
}
int Vert_Units(int units, const Size& avg) {
  return (units * avg.height + 4) / 8;
}

// The dialog's icon: drawn by `draw` on a square of the dialog's face, in the outline and fill given.
template <class Draw>
Bitmap Dialog_Icon(Color background, Color outline, Color fill, Draw draw) {
  Bitmap icon(kIconSize, kIconSize);
  Canvas& c = icon.canvas();
  c.brush() = Brush{background, BrushStyle::bsSolid};
  c.fill_rect(Rect{0, 0, kIconSize, kIconSize});
  c.pen().color = outline;
  c.brush() = Brush{fill, BrushStyle::bsSolid};
  draw(c);
  return icon;
}

// The system warning icon: a yellow triangle with a black exclamation mark.
Bitmap Warning_Icon(Color background) {
  return Dialog_Icon(background, make_rgb(0x80, 0x60, 0x00), make_rgb(0xFF, 0xD2, 0x00), [](Canvas& c) {
    c.polygon({{16, 1}, {31, 29}, {1, 29}});
    c.brush() = Brush{clBlack, BrushStyle::bsSolid};
    c.fill_rect(Rect{15, 9, 18, 21});
    c.fill_rect(Rect{15, 23, 18, 26});
  });
}

// The system information icon: a blue disc with a white "i".
Bitmap Information_Icon(Color background) {
  return Dialog_Icon(background, make_rgb(0x1A, 0x4D, 0x9C), make_rgb(0x2F, 0x6F, 0xD6), [](Canvas& c) {
    c.ellipse(Rect{1, 1, 31, 31});
    c.brush() = Brush{clWhite, BrushStyle::bsSolid};
    c.fill_rect(Rect{14, 7, 18, 11});
    c.fill_rect(Rect{14, 13, 18, 25});
  });
}

PushButton* Add_Button(TMessageForm& form, const char* name, std::string_view caption, int modal_result) {
  auto* b = new PushButton(&form);
  b->set_name(name);
  b->set_parent(&form);
  b->set_text(std::string(caption));
  b->set_modal_result(modal_result);
  b->set_tab_stop(true);
  return b;
}

}  // namespace

TMessageForm::TMessageForm(Component* owner, T_Language language) : Form(owner), f_language(language) {
  set_class_name("TMessageForm");
}

// What a window manager takes from a title bar beside the title: its icon and its buttons.
constexpr int kTitle_Decoration_Width = 110;

Size Avg_Char_Width(Canvas& canvas) {
  const Size s = canvas.text_extent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  return Size{s.width / 52, s.height};
}

std::unique_ptr<TMessageForm> Create_Message_Form(T_Language language, const std::string& text,
                                                  const std::string& title, T_Msg_Dlg_Kind kind) {
  auto form = std::make_unique<TMessageForm>(&Application::instance(), language);
  form->set_font(Message_Font());
  form->set_border_style(FormBorderStyle::bsDialog);
  const bool right_to_left = Lang_Direction(language) == 0;
  if (right_to_left) form->set_bidi_mode(BiDiMode::bdRightToLeft);

  Bitmap measure(1, 1);
  Canvas& canvas = measure.canvas();
  canvas.font().assign(form->font());
  const Size avg = Avg_Char_Width(canvas);
  const int horz_margin = Horz_Units(kHorzMargin, avg);
  const int vert_margin = Vert_Units(kVertMargin, avg);
  const int horz_spacing = Horz_Units(kHorzSpacing, avg);
  const int vert_spacing = Vert_Units(kVertSpacing, avg);
  const int button_width = Horz_Units(kButtonWidth, avg);
  const int button_height = Vert_Units(kButtonHeight, avg);
  const int button_spacing = Horz_Units(kButtonSpacing, avg);

  // Right to left, the message's numbers and Latin words are isolated, so that a line such as
  // "رسالة رقم :-1003 …" keeps its minus, colon and closing punctuation where the reader expects them.
  const std::string shown = right_to_left ? isolate_left_to_right_runs(text) : text;

  // The message wraps at half the screen width. "&" is text here (logical table names begin with
  // it), never a mnemonic.
  unsigned text_flags = DT_EXPANDTABS | DT_WORDBREAK | DT_NOPREFIX;
  if (right_to_left) text_flags |= DT_RTLREADING;
  // A text that fits keeps its own width; a longer one wraps and takes the whole half width. (The
  // platform's measurement of wrapped text keeps the rectangle's width even for one short line.)
  Rect text_rect{0, 0, Screen::width() / 2, 20};
  Rect natural{0, 0, 1, 20};
  canvas.draw_text(shown, natural, (text_flags & ~DT_WORDBREAK) | DT_CALCRECT);
  if (natural.width() <= text_rect.width()) {
    text_rect = natural;
  } else {
    canvas.draw_text(shown, text_rect, text_flags | DT_CALCRECT);
  }
  const int text_width = text_rect.width();
  const int text_height = std::max(text_rect.height(), kIconSize);
  const int block_width = text_width + horz_spacing + kIconSize;

  const bool no_undo = kind == T_Msg_Dlg_Kind::mdkOkCancelNoUndo;
  const bool question = kind == T_Msg_Dlg_Kind::mdkOkCancel || no_undo;
  const bool information = kind == T_Msg_Dlg_Kind::mdkInfo;
  const int button_count = question ? 2 : kind == T_Msg_Dlg_Kind::mdkOk || information ? 1 : 0;
  const int buttons_width =
      button_count == 0 ? 0 : button_count * button_width + (button_count - 1) * button_spacing;
  // Wide enough for its title as well: a window manager cuts a title wider than the window (beside its
  // own buttons) to "Module...essage".
  const int title_width = canvas.text_extent(title).width * 5 / 4 + kTitle_Decoration_Width;
  const int client_width = std::max({block_width + 2 * horz_margin, buttons_width + 2 * horz_margin, title_width});
  // A question says what Return does: the default button's caption.
  const bool first_language = language == Get_Lang1();
  const std::string_view ok_caption = first_language ? MSG_OK_CAPTION_LANG1 : MSG_OK_CAPTION;
  const std::string_view cancel_caption = first_language ? MSG_CANCEL_CAPTION_LANG1 : MSG_CANCEL_CAPTION;
  std::string keys_text;
  if (question)
    keys_text = "Enter: " + std::string(no_undo ? cancel_caption : ok_caption) + "   Esc: " + std::string(cancel_caption);
  const int keys_height = question ? canvas.text_extent(keys_text).height + vert_spacing / 2 : 0;
  const int client_height = text_height + keys_height + button_height + vert_spacing + 2 * vert_margin;
  form->set_client_size(client_width, client_height);
  form->set_bounds(Screen::width() / 2 - form->width() / 2, Screen::height() / 2 - form->height() / 2,
                   form->width(), form->height());
  form->set_caption(title);

  auto* image = new Image(form.get());
  image->set_name("Image");
  image->set_parent(form.get());
  image->set_bounds(horz_margin, vert_margin, kIconSize, kIconSize);
  Picture icon;
  icon.assign_bitmap(information ? Information_Icon(form->color()) : Warning_Icon(form->color()));
  image->set_picture(icon);

  auto* message = new Label(form.get());
  message->set_name("Message");
  message->set_parent(form.get());
  message->set_auto_size(false);
  message->set_word_wrap(true);
  message->set_show_accel_char(false);
  message->set_text(shown);
  message->set_bounds(horz_margin + kIconSize + horz_spacing, vert_margin, text_width, text_rect.height());
  if (question) {
    auto* keys = new Label(form.get());
    keys->set_name("Keys");
    keys->set_parent(form.get());
    keys->set_auto_size(false);
    keys->set_show_accel_char(false);
    keys->set_text(right_to_left ? isolate_left_to_right_runs(keys_text) : keys_text);
    keys->set_alignment(Alignment::taCenter);
    keys->set_bounds(horz_margin, text_height + vert_margin + vert_spacing / 2, client_width - 2 * horz_margin,
                     keys_height - vert_spacing / 2);
  }

  std::vector<PushButton*> buttons;
  if (button_count > 0) buttons.push_back(Add_Button(*form, "OK", ok_caption, mrOk));
  if (question) {
    PushButton* cancel = Add_Button(*form, "Cancel", cancel_caption, mrCancel);
    // The default button has the focus first: Return presses it.
    if (no_undo) cancel->set_tab_order(0);
    buttons.push_back(cancel);
  }
  // Escape answers Cancel (OK on a notice). Return presses the focused button, as the desktop's own
  // dialogs do: OK where the act can be undone, Cancel where it cannot.
  if (!buttons.empty()) buttons.back()->set_cancel(true);
  for (PushButton* b : buttons) {
    b->on_enter = [buttons, b](Component&) {
      for (PushButton* other : buttons) other->set_default(other == b);
    };
  }
  if (!buttons.empty()) buttons.front()->set_default(buttons.size() == 1 || !no_undo);
  if (buttons.size() == 2) buttons.back()->set_default(no_undo);

  int x = (client_width - buttons_width) / 2;
  const int y = text_height + keys_height + vert_margin + vert_spacing;
  for (PushButton* b : buttons) {
    b->set_bounds(x, y, button_width, button_height);
    x += button_width + button_spacing;
  }

  // A right-to-left reader meets the icon first, then the text, then OK: every control takes its
  // mirror place and reads right to left.
  if (right_to_left) {
    for (int i = 0; i < form->control_count(); ++i) {
      Control* c = form->control(i);
      c->set_bidi_mode(BiDiMode::bdRightToLeft);
      c->mirror_in_parent();
    }
  }
  return form;
}

T_Logic Run_Message_Dialog(T_Language language, const std::string& text, const std::string& title,
                           T_Msg_Dlg_Kind kind) {
  if (O_Main_Data().env_type != t_env_type::etdesktop || Get_Silent_Mode() == LOGIC_TRUE) return LOGIC_FALSE;
  std::unique_ptr<TMessageForm> form = Create_Message_Form(language, text, title, kind);
  form->set_form_style(FormStyle::fsStayOnTop);
  const int result = form->show_modal();
  Application::instance().process_messages();
  return result == mrOk ? LOGIC_TRUE : LOGIC_FALSE;
}

void Install_Message_Dialog() {
  Set_Message_Dialog(Run_Message_Dialog);
  Set_Beep_Handler([] { Application::instance().beep(); });
  O_Main_Data().show_massage_event = [](const std::string& text) {
    Show_Msg(O_Main_Data().Current_Language, text, text);
  };
}

}  // namespace zyl
