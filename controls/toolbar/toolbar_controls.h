#pragma once

class FormControlRegistry;

// Adds the themed toolbar to the control types a form file may name: "ThemedToolbar".
void addToolbarControls(FormControlRegistry &registry);
