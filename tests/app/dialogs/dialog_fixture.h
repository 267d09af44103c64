// A scripted host for the dialog tests: no shell behind it, only the settings and records the dialogs edit,
// and every dialog run from its own template with a script.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/settings/settings.h"
#include "platform/message_box.h"
#include "resources/dialog_templates.h"
#include "tests/support/scripted_host.h"

namespace testing_support {

class DialogTest : public ::testing::Test {
 protected:
  DialogTest()
      : host([](platform::Window& window, const platform::Message& message) {
          return window.defaultProcedure(message);
        }) {
    host.setFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
  }

  // Runs the template with the script; returns the record of what the dialog showed.
  const platform::DialogRecord& run(platform::DialogScript script,
                                    const platform::DialogProcedure& procedure) {
    const int id = script.templateId();
    host.expectDialog(std::move(script));
    const std::size_t before = host.dialogs().size();
    host.runDialog(resources::dialogTemplate(id), procedure);
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(host.dialogs().size(), before + 1);
    return host.dialogs().back();
  }

  // The one message box of a refusal: its text, after checking that it is a warning captioned title.
  std::string refusalShown(const std::string& title) {
    EXPECT_EQ(host.messageBoxes().size(), 1u);
    if (host.messageBoxes().empty()) return {};
    const platform::MessageBoxRequest& box = host.messageBoxes().front();
    EXPECT_EQ(box.owner, &host);
    EXPECT_EQ(box.caption, title);
    EXPECT_EQ(box.flags, platform::kMessageOk | platform::kMessageIconWarning);
    return box.text;
  }

  struct FieldRefusal {
    int id;
    const char* text;
    const char* message;  // after the common first line
  };

  // For each case: the text typed into its field, OK refused with the message, then Cancel; state() (any
  // comparable value of what the dialog edits) is the same afterwards, and dialogAccepted is 0.
  template <typename State>
  void expectRefusals(int templateId, const std::vector<FieldRefusal>& cases,
                      const std::function<platform::DialogProcedure()>& procedure, const State& state) {
    const std::string title = resources::dialogTemplate(templateId).title;
    for (const FieldRefusal& c : cases) {
      SCOPED_TRACE(c.text);
      host.clearMessageBoxes();
      settings.view.dialogAccepted = 1;
      const auto before = state();
      host.expectMessageBox();
      run(platform::DialogScript(templateId).setText(c.id, c.text).ok().cancel(), procedure());
      EXPECT_EQ(refusalShown(title), std::string("Недопустимое значение поля!\n") + c.message);
      EXPECT_EQ(state(), before);
      EXPECT_EQ(settings.view.dialogAccepted, 0);
    }
  }

  platform::ScriptedHost host;
  app::Settings settings = app::initialSettings();
};

}  // namespace testing_support
