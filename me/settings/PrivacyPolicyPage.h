#pragma once

#include <memory>

class NUV_BaseTextViewController;

// The privacy-policy text page that the settings and the Me tab's function list open: the edition's title, the
// policy text naming the app, and its heading, in the current skin and language. The caller pushes it.
std::shared_ptr<NUV_BaseTextViewController> makePrivacyPolicyPage();
