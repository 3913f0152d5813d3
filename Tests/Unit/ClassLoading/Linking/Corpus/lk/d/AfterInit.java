package lk.d;

public class AfterInit extends WithInit {
    int own;
}
