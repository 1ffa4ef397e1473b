/*
 * Answers a default-constructed, empty ribbon layout for the main window.
 */
#include "MainRibbonLayout.h"
RibbonLayout MainRibbonLayout() { return {}; }
