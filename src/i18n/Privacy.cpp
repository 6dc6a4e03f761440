/*
 * Runs the privacy notice: start sets its texts and shows or hides the window by
 * StaticValues::firstEnter, and accept clears that flag, saves and hides the window. privacy
 * leaves the flag alone and hands the address from policyAddress to the web page service.
 */
#include "i18n/Privacy.h"

#include "engine/core/Engine.h"
#include "engine/data/Settings.h"
#include "engine/services/DeviceLanguage.h"
#include "engine/services/WebPages.h"
#include "state/SaveS.h"

namespace {

constexpr const char* kEnglishText =
    "We use device identifiers and informations related to your use of this digital product to personalize "
    "content and ads, to provide social media features and to analyze the use of our products. For details, see "
    "our Privacy Policy";

}  // namespace

void Privacy::start() {
    log().info(StaticValues::firstEnter ? "True" : "False");
    auto* device = engine().service<engine::DeviceLanguage>();
    // A missing language service counts as not Russian, so the English texts go in; on a Russian
    // device the labels keep what the scene gave them.
    if (!device || !device->is("ru")) {
        if (text) text->text = kEnglishText;
        if (cancel) cancel->text = "Privacy Policy";
        if (accept_t) accept_t->text = "Accept";
    }
    if (window) window->setActive(StaticValues::firstEnter);
}

void Privacy::accept() {
    StaticValues::firstEnter = false;
    SaveS::Save();
    if (window) window->setActive(false);
}

void Privacy::close() { accept(); }

void Privacy::privacy() {
    auto* pages = engine().service<engine::WebPages>();
    if (!pages) {
        log().warning("Privacy: no web page service; the privacy policy cannot open");
        return;
    }
    pages->open(policyAddress());
}

std::string Privacy::policyAddress() const {
    auto* settings = engine().service<engine::Settings>();
    std::string address = settings ? settings->getString("privacy.policyUrl", "") : "";
    // kDefaultPolicyAddress steps in whenever the address is empty, also when there is no settings
    // service.
    return address.empty() ? kDefaultPolicyAddress : address;
}
