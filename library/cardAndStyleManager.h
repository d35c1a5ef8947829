#pragma once
// The card shelf: the HTML viewer of the main window that shows the
// generated shelf page (cardShelfBuild), builds it again only when it is
// stale, and turns the links followed on it into card actions. Web
// addresses open in the browser and the card action menu (duplicate,
// rename, show in the file manager, export, remove) runs here; every other
// card operation is an event for the owner, raised only when the owner
// has set its handler.
//
// A link is routed while the viewer asks whether to load it; what it leads
// to (an event, the menu, a message) follows from a 0 ms timer, once the
// web engine's question has been answered, so that no dialog or menu runs
// inside it. The shelf's page shows no context menu and none of its text
// can be selected. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "library/cardShelfBuild.h"
#include "library/cardShelfLinks.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Localized.h"
#include "platform/framework/Timer.h"
#include "platform/framework/web/HTMLViewer.h"

class cardAndStyleManager : public framework::web::HTMLViewer {
 public:
  explicit cardAndStyleManager(QWidget* parent = nullptr);

  // The owner's handlers of the shelf's events.
  struct events {
    std::function<void(const std::string& id)> newCardWithStyleID;
    std::function<void(const std::string& url)> openCard;
    // Before the package goes to the Trash; false keeps it where it is.
    std::function<bool(const std::string& urlPath)> cardRemoved;
    std::function<void(const std::string& oldURLPath, const std::string& newName)> cardRenamed;
    std::function<void(const framework::FolderItemPtr& card)> ExportCard;
    std::function<void(const std::string& action)> handleExternalAction;
    std::function<void(const framework::FolderItemPtr& card)> duplicateCard;
  };
  events handlers;

  // The page content is stale: the next display builds it again.
  bool rebuild = false;

  // Brings the page up to date and shows it; with keepScrollPosition false
  // a reloaded page first scrolls to its top.
  virtual void displayShelf(bool keepScrollPosition);
  virtual std::string cssSafeURL(const std::string& url) { return cardShelfPage::cssSafeURL(url); }
  static framework::FolderItemPtr pageFile() { return cardShelfPage::pageFile(); }
  static std::string kMyCreations(const std::string& language = {}) { return cardShelfPage::kMyCreations(language); }

  // The card action menu for the card ID (a link's "action:" value).
  void showCardMenu(const std::string& cardID);

  // Moves a package to the Trash; tests replace it (nil restores the
  // desktop's Trash).
  using trashMover = std::function<bool(const framework::FolderItemPtr& item)>;
  static void setTrashMover(trashMover mover);

  bool pageLoaded() const { return pageLoaded_; }

 protected:
  bool CancelLoad(const std::string& url) override;
  void DocumentComplete(const std::string& url) override;

 private:
  struct pendingLink {
    cardShelfLinks::action what;
    std::string value;
    std::string url;
  };
  void followPendingLinks();
  void follow(const pendingLink& link);
  void rebuildPage() { cardShelfPage::rebuildPage(); }
  void loadPageFile();
  void renameCard(const framework::FolderItemPtr& package);
  void removeCard(const std::string& cardID, const framework::FolderItemPtr& package);
  bool deleteAfterFailedTrash(const std::string& name, const framework::FolderItemPtr& package);

  bool pageLoaded_ = false;
  bool disabledScreenUpdates_ = false;
  std::vector<pendingLink> pendingLinks_;
  framework::Timer linkTimer_;
};
