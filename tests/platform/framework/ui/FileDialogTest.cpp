// The file dialogs: the open and save forms as the user meets them, the
// save form's extension and overwrite rules, and the recorder tests use.
#include "platform/framework/ui/FileDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/ui/MessageDialog.h"
#include "platform/framework/ui/Window.h"
#include "tests/support/TestSupport.h"

namespace {

using framework::ui::FileDialogChoice;

// Two declared types of the test's own: cards and PDF documents.
struct OfferedTypes {
  // Registers both types with the shared list of file types. The members have their initialisers,
  // so the pointers are set before this body runs.
  OfferedTypes() {
    framework::FileTypes::add(card);
    framework::FileTypes::add(pdf);
  }
  framework::FileTypePtr card = std::make_shared<framework::FileType>("Dialog Test Card", "card");
  // One type with two extensions. The first is the one added to a bare name; both are recognised
  // in a typed name and both appear in the filter.
  framework::FileTypePtr pdf = std::make_shared<framework::FileType>("Dialog Test PDF", "pdf;PDF");
  const std::string names = "Dialog Test Card;Dialog Test PDF;";
};

// Registered once: a type name names the first type registered under it.
const OfferedTypes& offered() {
  // Built on the first call, by whichever test comes first, and then kept for the whole process.
  static const OfferedTypes types;
  return types;
}

}  // namespace

TEST(FileDialog, TheSaveFormAddsTheChosenTypesExtensionUnlessTheNameCarriesAnOfferedOne) {
  const OfferedTypes& types = offered();
  testing_support::TempDir folder;
  struct Case {
    const char* name;
    const char* chosenType;
    const char* saved;
  };
  // An extension stays when any offered type has it, even if another type is chosen: "card.PDF"
  // saved as a card keeps its name. "photo" belongs to no offered type, so "my.photo" gains
  // ".pdf". A trailing dot is not doubled: "card." becomes "card.pdf".
  const Case cases[] = {
      {"card", "Dialog Test Card", "card.card"},
      {"card", "Dialog Test PDF", "card.pdf"},
      {"card", "", "card.card"},  // no type named: the first offered
      {"card.PDF", "Dialog Test Card", "card.PDF"},
      {"my.card", "Dialog Test PDF", "my.card"},
      {"my.photo", "Dialog Test PDF", "my.photo.pdf"},
      {"card.", "Dialog Test PDF", "card.pdf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " as " + c.chosenType);
    framework::ui::FileDialogRecorder recorder;
    framework::ui::MessageDialogRecorder questions;
    // An answer is the path the user would pick and the name of the type chosen with it.
    recorder.answerWith({{folder.file(c.name), c.chosenType}});
    const framework::ui::SaveFileAnswer answer =
        framework::ui::SaveFileDialog(nullptr, "Export the card", "Birthday", types.names);
    ASSERT_TRUE(answer.file);
    EXPECT_EQ(answer.file->nativePath(), folder.file(c.saved));
    ASSERT_TRUE(answer.type);
    // The type reported is the chosen one even where the name kept another's extension; with none
    // chosen it is the first offered.
    EXPECT_EQ(answer.type->name(), *c.chosenType ? c.chosenType : "Dialog Test Card");
    EXPECT_TRUE(questions.dialogs().empty()) << "no file of that name: no question";
  }
}

TEST(FileDialog, TheOverwriteQuestionIsAskedForTheFinalName) {
  const OfferedTypes& types = offered();
  testing_support::TempDir folder;
  testing_support::writeFile(folder.file("card.card"), "old");
  // This file has the name as typed. It must not be asked about, because the extension is added
  // before the check.
  testing_support::writeFile(folder.file("card"), "not the one written");
  framework::ui::Window window;
  framework::ui::FileDialogRecorder recorder;
  framework::ui::MessageDialogRecorder questions;
  // Two answers, since the refusal brings the file dialog up a second time.
  recorder.answerWith({{folder.file("card"), "Dialog Test Card"}, {folder.file("card"), "Dialog Test Card"}});
  // Refuses the first time and agrees the second.
  questions.answerWith({framework::ui::MessageDialogCancelButton, framework::ui::MessageDialogActionButton});

  const framework::ui::SaveFileAnswer answer =
      framework::ui::SaveFileDialog(&window, "Save the card", "card", types.names);

  ASSERT_TRUE(answer.file);
  EXPECT_EQ(answer.file->nativePath(), folder.file("card.card"));
  ASSERT_EQ(questions.dialogs().size(), 2u);
  EXPECT_EQ(questions.dialogs()[0].message, "\"card.card\" already exists. Do you want to replace it?");
  EXPECT_EQ(questions.dialogs()[0].window, &window);
  EXPECT_EQ(questions.dialogs()[0].actionCaption, "Replace");
  EXPECT_EQ(questions.dialogs()[0].cancelCaption, "Cancel");
  ASSERT_EQ(recorder.dialogs().size(), 2u) << "refusing to replace shows the dialog again";
  // The second showing suggests the completed name, not the bare "card" from the first.
  EXPECT_EQ(recorder.dialogs()[1].suggestedName, "card.card");
}

TEST(FileDialog, TheRecorderKeepsWhatEachDialogAskedAndCancelsOnceItsAnswersAreUsed) {
  const OfferedTypes& types = offered();
  framework::ui::Window window;
  framework::ui::FileDialogRecorder recorder;
  // One answer for the three dialogs below, so the second and third are cancelled. The open form
  // passes the path on as it is, although neither type has the extension png.
  recorder.answerWith({{"/somewhere/frame.png", ""}});
  const framework::FolderItemPtr chosen = framework::ui::OpenFileDialog(&window, "Choose a frame", types.names);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->nativePath(), "/somewhere/frame.png");
  EXPECT_EQ(framework::ui::OpenFileDialog(&window, "Again", types.names), nullptr);
  EXPECT_EQ(framework::ui::SaveFileDialog(nullptr, "Save", "x", types.names).file, nullptr);

  // Cancelled dialogs are recorded as well.
  ASSERT_EQ(recorder.dialogs().size(), 3u);
  const framework::ui::FileDialogContent& first = recorder.dialogs()[0];
  EXPECT_EQ(first.form, framework::ui::FileDialogOpenForm);
  EXPECT_EQ(first.window, &window);
  EXPECT_EQ(first.prompt, "Choose a frame");
  EXPECT_EQ(first.typeNames, types.names);
  // Each extension in a type's list becomes a pattern of its own.
  EXPECT_EQ(first.filters, (std::vector<std::string>{"Dialog Test Card (*.card)", "Dialog Test PDF (*.pdf *.PDF)"}));
  EXPECT_EQ(recorder.dialogs()[2].form, framework::ui::FileDialogSaveForm);
  EXPECT_EQ(recorder.dialogs()[2].suggestedName, "x");
}

TEST(FileDialog, TheRealDialogsAreWindowModalWithTheOfferedFilters) {
  const OfferedTypes& types = offered();
  testing_support::TempDir folder;
  testing_support::writeFile(folder.file("picked.card"), "card");
  framework::ui::Window window;
  window.show();
  // Copies of what the dialog showed, since it is closed by the time the test checks them.
  struct Seen {
    bool shown = false;
    Qt::WindowModality modality = Qt::NonModal;
    QString title;
    QStringList filters;
    QString name;
  };
  const auto answerWith = [](Seen& seen, const QString& path) {
    QTimer::singleShot(0, [&seen, path] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      // Returns from the callback only. `shown` then stays false.
      ASSERT_TRUE(dialog);
      seen.shown = true;
      seen.modality = dialog->windowModality();
      seen.title = dialog->windowTitle();
      seen.filters = dialog->nameFilters();
      // Read before selectFile, which would replace the suggested name.
      if (auto* field = dialog->findChild<QLineEdit*>()) seen.name = field->text();
      dialog->selectFile(path);
      // accept is a protected slot of QFileDialog, so it is invoked by name.
      QMetaObject::invokeMethod(dialog, "accept");
    });
  };

  Seen opened;
  answerWith(opened, QString::fromStdString(folder.file("picked.card")));
  const framework::FolderItemPtr file = framework::ui::OpenFileDialog(&window, "Choose a card", types.names);
  EXPECT_TRUE(opened.shown);
  EXPECT_EQ(opened.modality, Qt::WindowModal);
  EXPECT_EQ(opened.title.toStdString(), "Choose a card");
  // The open form puts a filter with every offered extension first; the save form has none, as a
  // saved file needs one definite type.
  EXPECT_EQ(opened.filters, (QStringList{"All Supported Files (*.card *.pdf *.PDF)", "Dialog Test Card (*.card)",
                                         "Dialog Test PDF (*.pdf *.PDF)"}));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->nativePath(), folder.file("picked.card"));

  Seen saved;
  answerWith(saved, QString::fromStdString(folder.file("new")));
  const framework::ui::SaveFileAnswer answer =
      framework::ui::SaveFileDialog(&window, "Save the card", "Birthday", types.names);
  EXPECT_TRUE(saved.shown);
  EXPECT_EQ(saved.filters, (QStringList{"Dialog Test Card (*.card)", "Dialog Test PDF (*.pdf *.PDF)"}));
  EXPECT_EQ(saved.name.toStdString(), "Birthday");
  ASSERT_TRUE(answer.file);
  EXPECT_EQ(answer.file->nativePath(), folder.file("new.card"));
  // Compares pointers: the answer holds the registered type object itself. Nothing changed the
  // filter, so it is the first one offered, and "new" was completed to "new.card".
  EXPECT_EQ(answer.type, types.card);
}
