# The panel's geometry as the end-to-end scripts check it, named once: the window is
# PANEL_W x PANEL_H, button N's top row is BUTTON_TOP + BUTTON_PITCH * (N - 1), each button
# BUTTON_PITCH high. Sourced by the scenarios' libraries (dialog_lib.sh, panel_lib.sh,
# running_panel_lib.sh).
PANEL_W=24
PANEL_H=355
BUTTON_TOP=27
BUTTON_PITCH=20

# Client row of button N's top.
button_top() { echo $((BUTTON_TOP + BUTTON_PITCH * ($1 - 1))); }
