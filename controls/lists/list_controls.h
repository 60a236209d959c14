#pragma once

class FormControlRegistry;

// Lets form files name the list controls: "OwnerList".
void addListControls(FormControlRegistry &registry);
