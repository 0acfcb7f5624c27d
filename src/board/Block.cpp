// Cell data, checks and drawing. Bodies are being filled in.
#include "board/Block.h"

void Block::FindParts() {}
::DataBlock Block::DataBlock() const { return ::DataBlock{num, canEdit, andNum, hintNum}; }
void Block::DataBlock(const ::DataBlock& r) {
    andNum = r.andNum;
    canEdit = r.canEdit;
    num = r.num;
    hintNum = r.hintNum;
}
bool Block::IsWoungInput() const { return false; }
bool Block::IsWoungInput(int) const { return false; }
bool Block::IsWoungInputTrue() const { return num != 0 && num != andNum; }
bool Block::IsRigthInput() const { return false; }
void Block::UpdateUI() {}
void Block::UpdateHint() {}
void Block::Start() {}
bool Block::AnyPeerSelected(const Block**) const { return false; }
