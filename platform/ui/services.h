#pragma once

#include <string>

#include "platform/ui/color.h"

namespace zyl::platform {

class Bitmap;
class Canvas;
class Control;
class Form;

// Seams for what the layers above provide to the controls the layer draws. Each is a narrow
// interface, installed once by the subsystem that owns it (the shell installs the visual style,
// messaging the mail poll ...); until then the getter gives null and callers use their fallback.
// Tests install doubles.

// The colours of the active visual style; null while the standard look is on.
class StyleColors {
 public:
  virtual ~StyleColors() = default;
  virtual Color button_font_color() const = 0;
  virtual Color button_focused_color() const = 0;
  virtual Color grid_selected_font_color() const = 0;
};

// Whatever a control needs of the form that holds it, answered by the form engine.
class FormServices {
 public:
  virtual ~FormServices() = default;
  // The holding framework form's background picture, or null.
  virtual const Bitmap* form_background(const Control& c) const = 0;
  // Asks the holding form to validate its focused control; false keeps the user where he is.
  virtual bool validate_current_control(const Form& f) = 0;
};

// Opens the search form of a control (the framework's look-up of codes) and gives the chosen value.
class SearchService {
 public:
  virtual ~SearchService() = default;
  virtual bool search(Control& for_control, std::string& chosen) = 0;
};

// A document that prints itself page by page (reports, forms printed on stationery).
class PrintableDocument {
 public:
  virtual ~PrintableDocument() = default;
  virtual int page_count() const = 0;
  virtual void print_page(int page, Canvas& canvas) = 0;
};

// The unread internal mail, polled by the status panel.
class MailPoll {
 public:
  virtual ~MailPoll() = default;
  virtual int unread_count() = 0;
};

// The installed seams; each pointer is owned by whoever installed it and may be null.
struct Services {
  StyleColors* style = nullptr;
  FormServices* forms = nullptr;
  SearchService* search = nullptr;
  MailPoll* mail = nullptr;

  static Services& instance() {
    static Services s;
    return s;
  }
};

}  // namespace zyl::platform
