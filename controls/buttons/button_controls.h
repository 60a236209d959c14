#pragma once

class FormControlRegistry;

// Adds the push button to the control types a form file may name: "GelButton".
void addButtonControls(FormControlRegistry &registry);
