// Writes the red-packet view templates from their builders:
//   redpacket_prefabs RESOURCES_DIR
// (texts come from RESOURCES_DIR's text tables; each template goes to
// RESOURCES_DIR/<path>.json).

#include "activities/redpacket/RedPacketTemplates.h"

int main(int argc, char** argv) {
  return WriteViewTemplates(RedPacketTemplates::All(), "redpacket_prefabs", argc, argv);
}
