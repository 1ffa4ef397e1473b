#pragma once
// Fills the main window's command table: every ribbon command with its
// action, its enabling rule (most need an open task) and, for the ticked
// elements, its ticking rule.

class CFrameCommandTable;
class CMainFrame;

void AddMainFrameCommands(CFrameCommandTable& table, CMainFrame& frame);
