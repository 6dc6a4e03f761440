/*
 * Puts the notice away by switching off the object carrying it.
 */
#include "flow/NoticeWindow.h"

#include "engine/core/GameObject.h"

void NoticeWindow::close() { gameObject()->setActive(false); }
