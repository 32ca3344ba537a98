#pragma once

#include <memory>

class NUV_BaseTextViewController;

// The privacy-policy text page that the settings and the Me tab's function list open: the edition's title, the
// policy text naming the app, and its heading, in the current skin and language. The caller pushes it.
std::shared_ptr<NUV_BaseTextViewController> makePrivacyPolicyPage();

// The framework Me tab's disclaimer page in the same look: the edition's title and the disclaimer the init login
// handed over, else the app's own text; no heading. The caller pushes it.
std::shared_ptr<NUV_BaseTextViewController> makeDisclaimerPage();
