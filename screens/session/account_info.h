#pragma once

class GameManager;
class Packet;

// The VIP type of a user packet: "viptype2", else "viptype", else current; above 6 reads as 7,
// 0 and below as 0.
int readVipType(const Packet& packet, int current);

// Takes the account figures of a user packet into the manager: "money" (64-bit), "level", the
// VIP type, "percent", the account record's "reskey" and "version", and "hotline" (also stored as
// the setting "HotLine"). A missing attribute leaves its value as it is.
void loadAccountInfo(GameManager& manager, const Packet& packet);
