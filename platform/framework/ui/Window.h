#pragma once
// The framework window over QMainWindow; its events are virtual functions.
#include <QMainWindow>
#include <string>

namespace framework::ui {

class Window : public QMainWindow {
 public:
  explicit Window(QWidget* parent = nullptr);
  ~Window() override;

  std::string title() const;
  void setTitle(const std::string& utf8);

 protected:
  // The window is about to be shown for the first time.
  virtual void Open() {}
  // Asked before the window closes; true cancels the close.
  virtual bool CancelClose() { return false; }
  // The window has closed.
  virtual void Close() {}
  virtual void Activate() {}
  virtual void Deactivate() {}
  virtual void Resized() {}

  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool opened_ = false;
};

}  // namespace framework::ui
